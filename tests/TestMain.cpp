#include <gtest/gtest.h>

#include <wx/init.h>

// The toolkit must be initialised before any of its threads is made.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        return 1;
    }
    return RUN_ALL_TESTS();
}
