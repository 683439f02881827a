// One place that hides where the toolchain keeps its coroutine support: the browser toolchain's
// libc++ has only <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace qv::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace qv::co
#else
#include <experimental/coroutine>
namespace qv::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace qv::co
#endif
