#pragma once

// Whether the program runs on AddressSanitizer's allocator, which holds freed memory in
// quarantine and gives nothing back on malloc_trim: memory figures then tell of it, not of ours.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedAllocator = true;
#else
inline constexpr bool kSanitizedAllocator = false;
#endif
#else
inline constexpr bool kSanitizedAllocator = false;
#endif
