#include "Menus.h"

#include <wx/defs.h>
#include <wx/menu.h>

#include <utility>

wxMenu* makeFileMenu(const std::vector<ExamplePuzzle>& examples, int exitId)
{
    auto* menu = new wxMenu;
    menu->Append(command::openPuzzle, "&Open Puzzle...\tCtrl+O", "Search a puzzle file (*.toml) from its start");
    auto* exampleMenu = new wxMenu;
    for (std::size_t i = 0; i < examples.size() && command::firstExample + i <= command::lastExample; ++i) {
        exampleMenu->Append(command::firstExample + static_cast<int>(i), wxString::FromUTF8(examples[i].name));
    }
    menu->AppendSubMenu(exampleMenu, "&Example Puzzles")->Enable(!examples.empty());
    menu->AppendSeparator();
    menu->Append(exitId, "E&xit");
    return menu;
}

wxMenu* makeSearchMenu()
{
    auto* menu = new wxMenu;
    menu->AppendCheckItem(command::pause, "&Pause\tSpace", "Hold the search after its next placement");
    menu->Append(command::step, "&Step\tN", "One more placement, then hold again");
    menu->AppendSeparator();
    menu->AppendRadioItem(command::fullSpeed, "&Full speed\t0", "No rest after a placement");
    menu->AppendRadioItem(command::oneMillisecond, "&1 ms per placement\t1");
    menu->AppendRadioItem(command::tenMilliseconds, "10 ms per placement\t2");
    menu->AppendRadioItem(command::hundredMilliseconds, "100 ms per placement\t3");
    menu->Check(command::oneMillisecond, true);
    menu->AppendSeparator();
    auto* strategies = new wxMenu;
    strategies->AppendRadioItem(command::faceStrategy, "&Face attachment",
        "Every block flush against a face of a placed one, in all six orientations");
    strategies->AppendRadioItem(command::cornerStrategy, "&Lowest empty corner",
        "Fill the lowest empty point with a block's corner; finds every arrangement there is");
    menu->AppendSubMenu(strategies, "S&trategy", "How the search chooses its next placement");
    return menu;
}

wxMenu* makeViewMenu()
{
    auto* menu = new wxMenu;
    menu->Append(command::zoomIn, "Zoom &In\t+");
    menu->Append(command::zoomOut, "Zoom &Out\t-");
    menu->AppendSeparator();
    // GTK takes no arrow key without a modifier as a menu accelerator: the
    // frame takes these keys itself (commandForKey), and the labels say so.
    menu->Append(command::turnLeft, L"Turn &Left  (\u2190)");
    menu->Append(command::turnRight, L"Turn &Right  (\u2192)");
    menu->Append(command::turnUp, L"Turn &Up  (\u2191)");
    menu->Append(command::turnDown, L"Turn &Down  (\u2193)");
    menu->AppendSeparator();
    menu->Append(command::resetView, "&Reset view\tHome");
    menu->AppendSeparator();
    menu->AppendCheckItem(command::showProgress, "Show &Progress\tP", "Where the search stands, in the status bar");
    return menu;
}

int commandForKey(int keyCode)
{
    static constexpr std::pair<int, int> keys[] = {
        {WXK_SPACE, command::pause},
        {'N', command::step},
        {'0', command::fullSpeed},
        {'1', command::oneMillisecond},
        {'2', command::tenMilliseconds},
        {'3', command::hundredMilliseconds},
        {'+', command::zoomIn},
        {'=', command::zoomIn},
        {WXK_NUMPAD_ADD, command::zoomIn},
        {'-', command::zoomOut},
        {WXK_NUMPAD_SUBTRACT, command::zoomOut},
        {WXK_LEFT, command::turnLeft},
        {WXK_RIGHT, command::turnRight},
        {WXK_UP, command::turnUp},
        {WXK_DOWN, command::turnDown},
        {WXK_HOME, command::resetView},
        {'P', command::showProgress},
    };
    for (const auto& [key, id] : keys) {
        if (key == keyCode) {
            return id;
        }
    }
    return wxID_NONE;
}

SearchSpeed speedOfCommand(int id)
{
    switch (id) {
    case command::fullSpeed:
        return SearchSpeed::Full;
    case command::tenMilliseconds:
        return SearchSpeed::TenMilliseconds;
    case command::hundredMilliseconds:
        return SearchSpeed::HundredMilliseconds;
    default:
        return SearchSpeed::OneMillisecond;
    }
}

Strategy strategyOfCommand(int id)
{
    return id == command::cornerStrategy ? Strategy::LowestCorner : Strategy::FaceAttachment;
}

int commandOfStrategy(Strategy strategy)
{
    return strategy == Strategy::LowestCorner ? command::cornerStrategy : command::faceStrategy;
}
