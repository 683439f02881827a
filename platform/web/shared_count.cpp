// The shared pointers' reference count, defined here for the browser build as libc++ defines it.
// The library's own copy is built with run-time type information: its classes' type records point
// at the C++ ABI's type classes, and with them come dynamic_cast's class walks and catch matching
// (2.5 KB), in a build that has neither exceptions nor RTTI. With these definitions the library's
// copy is never linked. The type records that the library's other parts (its file system, locale
// and future code) still name stay empty: nothing in this build asks a type of them.
#include <memory>

static_assert(_LIBCPP_VERSION == 13000, "written for libc++ 13: check these against the library's memory.cpp");
#if defined(__EMSCRIPTEN_PTHREADS__)
#error "the counts below are plain integers: a build with threads needs the library's atomic ones"
#endif

namespace std {
inline namespace __2 {

__shared_count::~__shared_count() {}

__shared_weak_count::~__shared_weak_count() {}

// The strong owners together hold one weak count; the last weak owner frees the control block.
void __shared_weak_count::__release_weak() noexcept {
    if (__shared_weak_owners_ == 0 || --__shared_weak_owners_ == -1) __on_zero_shared_weak();
}

// A weak pointer made strong: none once the last strong owner has gone (the count is then -1).
__shared_weak_count* __shared_weak_count::lock() noexcept {
    if (__shared_owners_ == -1) return nullptr;
    ++__shared_owners_;
    return this;
}

const void* __shared_weak_count::__get_deleter(const type_info&) const noexcept { return nullptr; }

}  // namespace __2
}  // namespace std

// The two type records, by their linker names.
extern "C" const void* const qv_shared_count_type[2] __asm__("_ZTINSt3__214__shared_countE") = {nullptr, nullptr};
extern "C" const void* const qv_shared_weak_count_type[2] __asm__("_ZTINSt3__219__shared_weak_countE") = {nullptr, nullptr};
