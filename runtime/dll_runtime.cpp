// Lets a DLL with a statically linked C++ runtime be unloaded without a trace.
//
// The runtime expects to live as long as the process. Its thread library keeps two handles and a
// TLS slot for each load, and aborts the host once the slots run out; its reserve for exceptions is
// never freed. The few thread functions that the runtime needs are therefore defined here, on
// objects that hold nothing. Code that needs more of that library fails to link.

#include <windows.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "common/win/module_static.h"

namespace __gnu_cxx {
void __freeres() noexcept;  // NOLINT: the runtime's name for freeing its reserve.
}

namespace {

// The system's lock and condition are one word, as the library's are, but start as 0. Neither ever
// takes one of the library's initial values. The runtime never re-enters its one recursive mutex.
template <typename Native>
Native* AsNative(intptr_t* object) {
  static_assert(sizeof(Native) == sizeof(*object));
  const std::atomic_ref word{*object};
  intptr_t value = word.load();
  if (value == GENERIC_INITIALIZER || value == GENERIC_RECURSIVE_INITIALIZER) {
    word.compare_exchange_strong(value, 0);
  }
  return reinterpret_cast<Native*>(object);
}

// The runtime keeps all of a thread's variables under one key, made when they are first used.
class ThreadKey {
 public:
  static bool Create(pthread_key_t& key, void (*destructor)(void*)) {
    if (slot_ != FLS_OUT_OF_INDEXES) return false;
    destructor_ = destructor;
    key = slot_ = FlsAlloc(DestroyValue);
    return slot_ != FLS_OUT_OF_INDEXES;
  }

  // Destroys the values of all threads.
  static void Free() {
    if (slot_ != FLS_OUT_OF_INDEXES) FlsFree(std::exchange(slot_, FLS_OUT_OF_INDEXES));
  }

 private:
  static void WINAPI DestroyValue(void* value) {
    if (value && destructor_) destructor_(value);
  }

  static inline DWORD slot_ = FLS_OUT_OF_INDEXES;
  static inline void (*destructor_)(void*) = nullptr;
};

struct RuntimeOwner {
  ~RuntimeOwner() {
    ThreadKey::Free();
    __gnu_cxx::__freeres();
  }
};

// Made before every other static object, and so destroyed after them.
[[gnu::init_priority(101)]] ModuleStatic<RuntimeOwner> runtime_owner;

}  // namespace

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t*) {
  *mutex = PTHREAD_MUTEX_INITIALIZER;
  return 0;
}

int pthread_mutex_destroy(pthread_mutex_t*) { return 0; }

int pthread_mutex_lock(pthread_mutex_t* mutex) {
  AcquireSRWLockExclusive(AsNative<SRWLOCK>(mutex));
  return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
  ReleaseSRWLockExclusive(AsNative<SRWLOCK>(mutex));
  return 0;
}

// These come along with the memory pools. Readers need not share.
int pthread_rwlock_rdlock(pthread_rwlock_t* lock) { return pthread_mutex_lock(lock); }
int pthread_rwlock_wrlock(pthread_rwlock_t* lock) { return pthread_mutex_lock(lock); }
int pthread_rwlock_unlock(pthread_rwlock_t* lock) { return pthread_mutex_unlock(lock); }

int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex) {
  SleepConditionVariableSRW(AsNative<CONDITION_VARIABLE>(condition), AsNative<SRWLOCK>(mutex),
                            INFINITE, 0);
  return 0;
}

int pthread_cond_broadcast(pthread_cond_t* condition) {
  WakeAllConditionVariable(AsNative<CONDITION_VARIABLE>(condition));
  return 0;
}

// The runtime's initialisers are brief and do not throw.
int pthread_once(pthread_once_t* once, void (*initialise)()) {
  enum : pthread_once_t { kNotBegun = PTHREAD_ONCE_INIT, kRunning, kDone };
  const std::atomic_ref state{*once};
  if (pthread_once_t expected = kNotBegun; state.compare_exchange_strong(expected, kRunning)) {
    initialise();
    state = kDone;
  }
  while (state != kDone) Sleep(1);
  return 0;
}

int pthread_key_create(pthread_key_t* key, void (*destructor)(void*)) {
  return ThreadKey::Create(*key, destructor) ? 0 : EAGAIN;
}

int pthread_key_delete(pthread_key_t) {
  ThreadKey::Free();
  return 0;
}

// Runs inside every throw and catch, which must leave the last error alone.
void* pthread_getspecific(pthread_key_t key) {
  const DWORD error = GetLastError();
  void* value = FlsGetValue(key);
  SetLastError(error);
  return value;
}

int pthread_setspecific(pthread_key_t key, const void* value) {
  return FlsSetValue(key, const_cast<void*>(value)) ? 0 : ENOMEM;
}
