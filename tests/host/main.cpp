#include "AndroidLogCapture.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

// The VM keeps caches for the life of the process; they are not the game's leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libjvm\nleak:libjava\nleak:libzip\nleak:libz\n";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AndroidLogCapture::install();
    ::testing::AddGlobalTestEnvironment(new TestJvm);
    return RUN_ALL_TESTS();
}
