// The material file of the Si fixture row after "Calc" at NIST, byte for
// byte, with the wavelength line's number as given (ten characters).
#pragma once

#include <string>

inline std::string simaterifile(const std::string& lambda) {
    return "14.0000    ; Z  [ ] \r\n"
           "28.0860    ; Aw[g] \r\n"
           "14.2032    ; xray f1[ ] \r\n"
           "0.3953     ; xray f2[ ] \r\n"
           "4.1491     ; neut coh scat length [fm] \r\n"
           "0.1710     ; neut abs cross section [barn] \r\n"
           "0.0000     ; net spin amplitude[ ] \r\n"
           "2.3290     ; bulk density[g/cm3] \r\n" +
           lambda + " ; wave length(A) \r\n";
}
