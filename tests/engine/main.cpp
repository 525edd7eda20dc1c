#include <gtest/gtest.h>

#include <clocale>

// Like the windowed program (QApplication does this on Unix), the tests adopt the locale of
// the environment, so that a run under a comma-decimal locale proves that reading and
// formatting numbers do not follow it.
int main(int argc, char **argv) {
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
