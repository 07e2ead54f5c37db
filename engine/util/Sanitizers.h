#pragma once
// Whether the build runs under a sanitizer, for the few places that must behave otherwise there:
// g++ says so with __SANITIZE_*__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define STONECLAW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STONECLAW_ASAN 1
#endif
#endif
#ifndef STONECLAW_ASAN
#define STONECLAW_ASAN 0
#endif

#if defined(__SANITIZE_THREAD__)
#define STONECLAW_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define STONECLAW_TSAN 1
#endif
#endif
#ifndef STONECLAW_TSAN
#define STONECLAW_TSAN 0
#endif
