#pragma once

#include <gtest/gtest.h>
#include <jni.h>

// The one Java VM of the test process, with the recording host on its class path and JNI checks on.
// A process can create only one VM, ever, so it is created before the first test and never destroyed.
class TestJvm : public ::testing::Environment
{
public:
    void SetUp() override;

    static JavaVM* vm();
    static JNIEnv* env();
};
