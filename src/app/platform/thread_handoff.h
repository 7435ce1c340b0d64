#pragma once

// The order that Qt's thread pool and QFutureWatcher guarantee between the thread that starts a
// task and the task, and between the task and the slot that takes its result, told to
// ThreadSanitizer. Debian's Qt is not built with ThreadSanitizer, and the locks inside it (QMutex
// waits on a futex) are invisible to it: without these calls it reports every object handed to a
// worker, and every result taken back, as a race. Nothing is done in any other build.
//
// HandOver(token) on the giving side, before the task is started or as its last step; TakeOver(token)
// on the receiving side, as the task's first step or when its end is handled. The token is any
// address both sides know (the run's object).

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVANTA_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define ORVANTA_THREAD_SANITIZER 1
#endif

#ifdef ORVANTA_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace orvanta::app {

inline void HandOver([[maybe_unused]] const void* token) {
#ifdef ORVANTA_THREAD_SANITIZER
  __tsan_release(const_cast<void*>(token));
#endif
}

inline void TakeOver([[maybe_unused]] const void* token) {
#ifdef ORVANTA_THREAD_SANITIZER
  __tsan_acquire(const_cast<void*>(token));
#endif
}

}  // namespace orvanta::app
