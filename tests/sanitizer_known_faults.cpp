// Linked into the window tests of an AddressSanitizer build only.
//
// The browser engine's library deletes one of its own objects with the size of another
// type while a page is destroyed (88 bytes made, 24 deleted; no frame of ours). This
// compiler's sanitizer has no suppression for that report, and turning the check off would
// hide the same fault in our code. So the sized forms of delete check the size here: a
// mismatch stops the program with its stack, unless the delete is called from a library
// named below.
#include <dlfcn.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

namespace {

constexpr std::string_view kLibrariesWithKnownMismatch[] = {"libQt6WebEngineCore.so"};

bool calledFromKnownLibrary(const void* caller) {
  Dl_info info{};
  if (::dladdr(caller, &info) == 0 || info.dli_fname == nullptr) return false;
  std::string_view file = info.dli_fname;
  file.remove_prefix(file.rfind('/') + 1);
  for (std::string_view name : kLibrariesWithKnownMismatch)
    if (file.starts_with(name)) return true;
  return false;
}

void checkSize(void* p, std::size_t size, const void* caller) {
  if (p == nullptr || !__sanitizer_get_ownership(p)) return;
  std::size_t made = __sanitizer_get_allocated_size(p);
  if (made == size || calledFromKnownLibrary(caller)) return;
  std::fprintf(stderr, "ERROR: new-delete-type-mismatch on %p: %zu bytes allocated, %zu deleted\n",
               p, made, size);
  __sanitizer_print_stack_trace();
  std::abort();
}

}  // namespace

void operator delete(void* p, std::size_t size) noexcept {
  checkSize(p, size, __builtin_return_address(0));
  ::operator delete(p);
}

void operator delete[](void* p, std::size_t size) noexcept {
  checkSize(p, size, __builtin_return_address(0));
  ::operator delete[](p);
}

void operator delete(void* p, std::size_t size, std::align_val_t alignment) noexcept {
  checkSize(p, size, __builtin_return_address(0));
  ::operator delete(p, alignment);
}

void operator delete[](void* p, std::size_t size, std::align_val_t alignment) noexcept {
  checkSize(p, size, __builtin_return_address(0));
  ::operator delete[](p, alignment);
}
