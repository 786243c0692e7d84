#pragma once

#include <cstdint>
#include <vector>

namespace ffft
{

// Forward FFT of real data, radix 2, decimation in time. Every pass keeps its
// sub-blocks in half-complex packing (real parts in the lower half, imaginary
// parts in the upper half), so no work is spent on conjugate-symmetric bins.
// Twiddle factors come from a table built by the constructor; a transform
// neither allocates nor calls trigonometric functions.
//
// Each object owns its scratch buffer: do_fft is not reentrant on one object,
// but separate objects are independent. Instantiated for float.
template <class DT>
class FFTReal
{
public:
    // length: N, a power of two. Any other length gives an object whose
    // do_fft does nothing.
    explicit FFTReal (int length);
    virtual ~FFTReal() = default;

    // Transforms x (N values, left unchanged) into f (N values), unscaled:
    //   f[0]           sum x[n]                        (DC)
    //   f[k]           sum x[n] cos(2 pi k n / N)      k = 1 .. N/2 - 1
    //   f[N/2]         sum x[n] (-1)^n                 (Nyquist)
    //   f[N/2 + k]     sum x[n] sin(2 pi k n / N)      k = 1 .. N/2 - 1
    // f and x must not overlap.
    void do_fft (DT f[], const DT x[]);

private:
    static bool isPowerOfTwo (int n);
    void buildBitReversalTable();
    void buildCosineTable();

    void transformFourPoint (DT f[], const DT x[]) const;
    void passesOneAndTwo (DT out[], const DT x[]) const;
    void passThree (DT out[], const DT in[]) const;
    void passAboveThree (DT out[], const DT in[], int pass) const;

    int length;
    int bitCount;
    std::vector<int32_t> bitReversal;
    std::vector<DT> cosines;
    std::vector<DT> scratch;
};

} // namespace ffft
