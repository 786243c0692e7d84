#pragma once

// Hot loops marked with VECTOR_CLONES are built twice where the toolchain and
// the system loader allow it (x86-64 Linux): once for any x86-64 (SSE2) and
// once for AVX, chosen when the library is loaded. The AVX build has no fused
// multiply-add, so both give the same results bit for bit. Elsewhere (Windows,
// macOS, ARM) the one baseline build. With GCC, flatten builds everything the
// function calls into each copy, so the whole loop gets the wider instructions
// (clang refuses the pair and inlines by its own judgement).
#if defined(__x86_64__) && defined(__linux__) && defined(__clang__)
  #define VECTOR_CLONES __attribute__ ((target_clones ("avx", "default")))
#elif defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
  #define VECTOR_CLONES __attribute__ ((target_clones ("avx", "default"), flatten))
#else
  #define VECTOR_CLONES
#endif
