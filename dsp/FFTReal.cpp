#include "dsp/FFTReal.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace ffft
{

template <class DT>
FFTReal<DT>::FFTReal (int n)
    : length (n), bitCount (0)
{
    if (! isPowerOfTwo (length))
        return;

    while (((length - 1) >> bitCount) != 0)
        ++bitCount;

    scratch.assign (static_cast<std::size_t> (length), DT (0));
    buildBitReversalTable();
    buildCosineTable();
}

template <class DT>
bool FFTReal<DT>::isPowerOfTwo (int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

template <class DT>
void FFTReal<DT>::buildBitReversalTable()
{
    // Counts from 0 to N - 1 in bit-reversed order: a reversed increment
    // flips bits from the top down until one of them becomes set.
    bitReversal.assign (static_cast<std::size_t> (length), 0);
    int32_t reversed = 0;
    for (int i = 1; i < length; ++i)
    {
        int32_t bit = length;
        do
        {
            bit >>= 1;
            reversed ^= bit;
        } while ((bit & reversed) == 0);
        bitReversal[static_cast<std::size_t> (i)] = reversed;
    }
}

template <class DT>
void FFTReal<DT>::buildCosineTable()
{
    // Pass level L (3 .. bitCount - 1) uses cos (i * pi / 2^L) for
    // i = 0 .. 2^(L-1) - 1, stored from offset 2^(L-1) - 4.
    const double pi = 3.14159265358979323846;
    cosines.assign (bitCount > 3 ? static_cast<std::size_t> (length / 2 - 4) : 0, DT (0));
    for (int level = 3; level < bitCount; ++level)
    {
        const int count = 1 << (level - 1);
        DT* const levelCosines = cosines.data() + (count - 4);
        for (int i = 0; i < count; ++i)
            levelCosines[i] = static_cast<DT> (std::cos (i * pi / static_cast<double> (1 << level)));
    }
}

template <class DT>
void FFTReal<DT>::do_fft (DT f[], const DT x[])
{
    if (! isPowerOfTwo (length))
        return;

    if (bitCount > 2)
    {
        // The passes alternate between the two arrays; starting in the scratch
        // buffer for an odd number of levels lands the last pass in f.
        DT* const first = (bitCount & 1) != 0 ? scratch.data() : f;
        DT* const second = (bitCount & 1) != 0 ? f : scratch.data();

        passesOneAndTwo (first, x);
        passThree (second, first);

        DT* source = second;
        DT* target = first;
        for (int pass = 3; pass < bitCount; ++pass)
        {
            passAboveThree (target, source, pass);
            std::swap (source, target);
        }
    }
    else if (bitCount == 2)
    {
        transformFourPoint (f, x);
    }
    else if (bitCount == 1)
    {
        f[0] = x[0] + x[1];
        f[1] = x[0] - x[1];
    }
    else
    {
        f[0] = x[0];
    }
}

template <class DT>
void FFTReal<DT>::transformFourPoint (DT f[], const DT x[]) const
{
    f[1] = x[0] - x[2];
    f[3] = x[1] - x[3];
    const DT even = x[0] + x[2];
    const DT odd = x[1] + x[3];
    f[0] = even + odd;
    f[2] = even - odd;
}

template <class DT>
void FFTReal<DT>::passesOneAndTwo (DT out[], const DT x[]) const
{
    // Four-point transforms of the input in bit-reversed order.
    const int32_t* const rev = bitReversal.data();
    for (int i = 0; i < length; i += 4)
    {
        const DT x0 = x[rev[i]];
        const DT x1 = x[rev[i + 1]];
        const DT x2 = x[rev[i + 2]];
        const DT x3 = x[rev[i + 3]];

        out[i + 1] = x0 - x1;
        out[i + 3] = x2 - x3;
        const DT s0 = x0 + x1;
        const DT s2 = x2 + x3;
        out[i] = s0 + s2;
        out[i + 2] = s0 - s2;
    }
}

template <class DT>
void FFTReal<DT>::passThree (DT out[], const DT in[]) const
{
    // Eight-point blocks from pairs of four-point ones; the only twiddle
    // factor besides 1 and i is e^(i pi/4).
    const DT h = static_cast<DT> (0.70710678118654752440); // sqrt (2) / 2
    for (int j = 0; j < length; j += 8)
    {
        out[j] = in[j] + in[j + 4];
        out[j + 4] = in[j] - in[j + 4];
        out[j + 2] = in[j + 2];
        out[j + 6] = in[j + 6];

        DT v = (in[j + 5] - in[j + 7]) * h;
        out[j + 1] = in[j + 1] + v;
        out[j + 3] = in[j + 1] - v;

        v = (in[j + 5] + in[j + 7]) * h;
        out[j + 5] = v + in[j + 3];
        out[j + 7] = v - in[j + 3];
    }
}

template <class DT>
void FFTReal<DT>::passAboveThree (DT out[], const DT in[], int pass) const
{
    // Combines pairs of n-point half-complex blocks A and B into 2n-point
    // blocks: X[i] = A[i] + W^i B[i], X[n - i] = conj (A[i] - W^i B[i]),
    // with W = e^(i pi / n).
    const int n = 1 << pass;
    const int half = n >> 1;
    const DT* const c = cosines.data() + (half - 4);

    for (int offset = 0; offset < length; offset += 2 * n)
    {
        const DT* const a = in + offset;
        const DT* const b = a + n;
        DT* const re = out + offset;
        DT* const im = re + n;

        re[0] = a[0] + b[0];
        im[0] = a[0] - b[0];
        re[half] = a[half];
        im[half] = b[half];

        for (int i = 1; i < half; ++i)
        {
            const DT ci = c[i];
            const DT si = c[half - i];

            const DT v = b[i] * ci - b[half + i] * si;
            re[i] = a[i] + v;
            im[-i] = a[i] - v;

            const DT w = b[i] * si + b[half + i] * ci;
            im[i] = w + a[half + i];
            im[n - i] = w - a[half + i];
        }
    }
}

template class FFTReal<float>;

} // namespace ffft
