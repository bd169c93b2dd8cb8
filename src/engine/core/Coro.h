// Coroutine header shim: Debian's Emscripten libc++ has only <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace cc::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace cc::coro
#else
#include <experimental/coroutine>
// Its clang lowers a handle returned from await_suspend to a wasm tail call, which browsers without the
// tail-call feature refuse: awaiters resume the next coroutine themselves instead.
#define CC_CORO_NO_SYMMETRIC_TRANSFER 1
namespace cc::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace cc::coro
#endif
