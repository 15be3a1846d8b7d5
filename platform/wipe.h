#pragma once
#include <cstddef>
#include <memory>
#include <string>

// Overwrites a secret (a SCRAMBLE password) before its memory is given back.
// The stores are volatile, so the compiler cannot drop them as dead.
namespace platform {

void wipe(char* bytes, std::size_t n);
void wipe(std::string& s);  // overwritten, then cleared

// An allocator that overwrites memory before giving it back, for containers
// that hold what was typed (key codes of a password): a block freed, or left
// behind when the container grows, keeps nothing of it.
template <class T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() = default;
  template <class U>
  WipingAllocator(const WipingAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept {
    wipe(reinterpret_cast<char*>(p), n * sizeof(T));
    std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const WipingAllocator<U>&) const noexcept { return true; }
};

}  // namespace platform
