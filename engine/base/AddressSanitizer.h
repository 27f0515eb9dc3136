#pragma once

// SKANDOR_ADDRESS_SANITIZER is 1 in a build under the address sanitizer and 0 otherwise: code that hands
// out memory of its own steps aside there, so that the sanitizer sees each block's own life. gcc says so
// with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define SKANDOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKANDOR_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef SKANDOR_ADDRESS_SANITIZER
#define SKANDOR_ADDRESS_SANITIZER 0
#endif
