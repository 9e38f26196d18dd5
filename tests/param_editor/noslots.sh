#!/bin/sh
# Fails when the binary $1 defines any of the analysis program's tables
# (the six slots, its path texts, buffers and constants) outside a namespace.
names='datasets|models|links|ndata|curdata|curfname|parpath|datafile|pardir|ftfile|ftdir|gbuf|tok|ci|nambient|deg2rad|rad2deg|RFflag|initglobals\(\)|freeglobals\(\)'
found=$(nm -C --defined-only "$1" | cut -d' ' -f3- | grep -E "^($names)(\[abi:cxx11\])?$")
if [ -n "$found" ]; then
  echo "analysis tables in $1:"
  echo "$found"
  exit 1
fi
echo "none of the analysis tables in $1"
