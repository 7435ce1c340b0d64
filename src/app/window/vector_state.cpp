#include "app/window/vector_state.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define ORVANTA_VECTOR_STATE_GNU 1
#include <immintrin.h>
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#define ORVANTA_VECTOR_STATE_MSVC 1
#include <immintrin.h>
#include <intrin.h>
#endif

namespace orvanta::app {
namespace {

#if defined(ORVANTA_VECTOR_STATE_GNU)

// Checks that the processor and the operating system both support AVX.
bool HasAvx() {
  static const bool has = __builtin_cpu_supports("avx") != 0;
  return has;
}

__attribute__((target("avx"))) void ZeroUpper() {
  _mm256_zeroupper();
}

#elif defined(ORVANTA_VECTOR_STATE_MSVC)

bool HasAvx() {
  static const bool has = [] {
    int info[4] = {};
    __cpuid(info, 1);
    const bool osxsave = (info[2] & (1 << 27)) != 0;
    const bool avx = (info[2] & (1 << 28)) != 0;
    if (!osxsave || !avx) return false;
    // The operating system saves the SSE and AVX register state.
    return (_xgetbv(0) & 0x6) == 0x6;
  }();
  return has;
}

void ZeroUpper() {
  _mm256_zeroupper();
}

#endif

}  // namespace

void ClearUpperVectorState() {
#if defined(ORVANTA_VECTOR_STATE_GNU) || defined(ORVANTA_VECTOR_STATE_MSVC)
  if (HasAvx()) ZeroUpper();
#endif
}

}  // namespace orvanta::app
