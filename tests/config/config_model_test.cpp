/*
 * Checks that the state left by resetProgramState makes verifyCFG return 1.
 */
#include "config/config_model.h"
#include "support/harness.h"

#include <gtest/gtest.h>

TEST(Placeholder, DefaultsValidate)
{
    resetProgramState();
    EXPECT_EQ(verifyCFG(), 1);
}
