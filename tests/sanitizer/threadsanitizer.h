#pragma once

// Defines LV_TEST_UNDER_TSAN in a ThreadSanitizer build (GCC names it with
// a macro, Clang answers a feature query).
#if defined(__SANITIZE_THREAD__)
#define LV_TEST_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LV_TEST_UNDER_TSAN 1
#endif
#endif
