#include "PackingApp.h"

#include <gtest/gtest.h>

// One application object for the whole run, as in the program; each test
// opens its own main window through it.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new PackingApp);
    if (!wxEntryStart(argc, argv)) {
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
