/*
 * Holds one process-wide VM pointer, null until set is called.
 */
#include "Classes/Native/JavaVMHolder.h"

namespace {

JavaVM* s_vm = nullptr;

} // namespace

JavaVM* JavaVMHolder::get()
{
    return s_vm;
}

void JavaVMHolder::set(JavaVM* vm)
{
    s_vm = vm;
}
