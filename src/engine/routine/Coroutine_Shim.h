// The one place that includes the coroutine header: standard <coroutine>, or the experimental one of libc++ 13.
#pragma once

#if __has_include(<coroutine>) && !defined(ENG_USE_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace eng::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::co
#else
#include <experimental/coroutine>
namespace eng::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::co
#endif
