#include "TestJvm.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The Java host finds the library's entry points by their exact exported names.
TEST(NativeLibraryTest, ExportsTheEntryPointsTheJavaHostLooksUp)
{
    void* library = dlopen(SKANDOR_NATIVE_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();

    using OnLoad = jint (*)(JavaVM*, void*);
    auto onLoad = reinterpret_cast<OnLoad>(dlsym(library, "JNI_OnLoad"));
    ASSERT_NE(onLoad, nullptr);
    EXPECT_EQ(onLoad(TestJvm::vm(), nullptr), JNI_VERSION_1_6);
    EXPECT_NE(dlsym(library, "Java_com_tellmar_Skandor_Skandor_nativeMain"), nullptr);
}

} // namespace
