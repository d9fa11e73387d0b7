// Loaded into the program by the test (LD_PRELOAD): no thread can be started, as under a
// memory limit too small for a thread's stack, on any machine and at once.

#include <cerrno>
#include <pthread.h>

extern "C" int pthread_create(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *)
{
    return EAGAIN;
}
