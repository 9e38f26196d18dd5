// Small dense linear algebra for checking the least-squares engine against textbook
// formulas: normal matrices, Gauss-Jordan inverse and solve. Column-major like the engine.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

namespace lmtest {

using matrix = std::vector<double>; // column-major, rows given separately

// A^T A of an m x n column-major A, as an n x n column-major matrix.
inline matrix normalmatrix(const matrix& A, int m, int n) {
    matrix N(static_cast<size_t>(n) * n, 0.0);
    for (int j = 0; j < n; j++)
        for (int k = 0; k < n; k++) {
            double s = 0;
            for (int i = 0; i < m; i++)
                s += A[j * m + i] * A[k * m + i];
            N[k * n + j] = s;
        }
    return N;
}

// Inverse of an n x n matrix by Gauss-Jordan elimination with partial pivoting.
inline matrix inverse(matrix a, int n) {
    matrix inv(static_cast<size_t>(n) * n, 0.0);
    for (int i = 0; i < n; i++)
        inv[i * n + i] = 1;
    for (int c = 0; c < n; c++) {
        int p = c;
        for (int r = c + 1; r < n; r++)
            if (std::fabs(a[c * n + r]) > std::fabs(a[c * n + p])) p = r;
        for (int k = 0; k < n; k++) {
            std::swap(a[k * n + c], a[k * n + p]);
            std::swap(inv[k * n + c], inv[k * n + p]);
        }
        const double d = a[c * n + c];
        for (int k = 0; k < n; k++) {
            a[k * n + c] /= d;
            inv[k * n + c] /= d;
        }
        for (int r = 0; r < n; r++) {
            if (r == c) continue;
            const double f = a[c * n + r];
            for (int k = 0; k < n; k++) {
                a[k * n + r] -= f * a[k * n + c];
                inv[k * n + r] -= f * inv[k * n + c];
            }
        }
    }
    return inv;
}

// y = M v for an n x n column-major M.
inline std::vector<double> apply(const matrix& M, const std::vector<double>& v, int n) {
    std::vector<double> y(n, 0.0);
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            y[i] += M[j * n + i] * v[j];
    return y;
}

} // namespace lmtest
