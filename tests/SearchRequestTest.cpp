#include "BuiltInPuzzle.h"
#include "SearchRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Answer = CommandLineRequest::Answer;

CommandLineRequest read(FrontEnd program, const std::vector<std::string>& arguments)
{
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    return readCommandLine(program, pointers);
}

class SearchRequests : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("tessoly-request-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(roomy()) << "container = [300, 300, 300]\n[[block]]\nsize = [100, 100, 100]\n";
        std::ofstream(cube()) << "name = \"Cube\"\ncontainer = [2, 2, 2]\n[[block]]\nsize = [1, 1, 1]\ncount = 8\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string roomy() const { return (folder / "roomy.toml").string(); }
    std::string cube() const { return (folder / "cube.toml").string(); }

    std::filesystem::path folder;
};

// Every refusal of both command lines, one line each, led by the program's
// name or, for the file's own fault, by the file's.
TEST_F(SearchRequests, EveryRefusalOfEitherCommandLine)
{
    const std::string missing = (folder / "missing.toml").string();
    const struct {
        FrontEnd program;
        std::vector<std::string> arguments;
        std::string refusal;
    } cases[] = {
        {FrontEnd::Headless, {"--bogus"}, "tessoly-solve: unknown option '--bogus' (see tessoly-solve --help)"},
        {FrontEnd::Headless, {"-x", "--help"}, "tessoly-solve: unknown option '-x' (see tessoly-solve --help)"},
        {FrontEnd::Headless, {"a.toml", "b.toml"},
            "tessoly-solve: unexpected argument 'b.toml' (see tessoly-solve --help)"},
        {FrontEnd::Headless, {"--threads"}, "tessoly-solve: --threads needs a value (see tessoly-solve --help)"},
        {FrontEnd::Headless, {"--threads", "0"}, "tessoly-solve: --threads takes a whole number from 1 to 256, not '0'"},
        {FrontEnd::Headless, {"--threads=257"},
            "tessoly-solve: --threads takes a whole number from 1 to 256, not '257'"},
        {FrontEnd::Headless, {"--threads", "2x"}, "tessoly-solve: --threads takes a whole number from 1 to 256, not '2x'"},
        {FrontEnd::Headless, {"--strategy"}, "tessoly-solve: --strategy needs a value (see tessoly-solve --help)"},
        {FrontEnd::Headless, {"--strategy=edge"}, "tessoly-solve: --strategy takes face, corner or cover, not 'edge'"},
        {FrontEnd::Headless, {"--all", "--strategy", "face"},
            "tessoly-solve: --all counts every arrangement with a complete strategy only (corner or cover): the face search "
            "cannot reach them all"},
        {FrontEnd::Headless, {"--strategy", "corner", roomy()},
            "tessoly-solve: the lowest-empty-corner search takes a container of at most 16777216 cells, and this one "
            "has 27000000"},
        // --all alone takes the corner search, which refuses this container too.
        {FrontEnd::Headless, {"--all", roomy()},
            "tessoly-solve: the lowest-empty-corner search takes a container of at most 16777216 cells, and this one "
            "has 27000000"},
        {FrontEnd::Headless, {missing}, missing + ": cannot read the file: No such file or directory"},
        {FrontEnd::Window, {"--bogus"}, "tessoly: unknown option '--bogus' (see tessoly --help)"},
        // The window takes none of the headless program's options.
        {FrontEnd::Window, {"--threads", "2"}, "tessoly: unknown option '--threads' (see tessoly --help)"},
        {FrontEnd::Window, {"--strategy=corner"}, "tessoly: unknown option '--strategy=corner' (see tessoly --help)"},
        {FrontEnd::Window, {"--all"}, "tessoly: unknown option '--all' (see tessoly --help)"},
        {FrontEnd::Window, {"a.toml", "b.toml"}, "tessoly: unexpected argument 'b.toml' (see tessoly --help)"},
        {FrontEnd::Window, {missing}, missing + ": cannot read the file: No such file or directory"},
    };
    for (const auto& each : cases) {
        const CommandLineRequest request = read(each.program, each.arguments);
        EXPECT_EQ(request.answer, Answer::Refused) << each.refusal;
        EXPECT_EQ(request.refusal, each.refusal);
    }
}

// --help and --version answer wherever they stand, whatever the puzzle file;
// an unknown option is still refused first.
TEST_F(SearchRequests, HelpAndVersionWhereverTheyStand)
{
    const struct {
        std::vector<std::string> arguments;
        Answer answer;
    } cases[] = {
        {{"--help"}, Answer::Help},
        {{"--help", "missing.toml"}, Answer::Help},
        {{"missing.toml", "--help"}, Answer::Help},
        {{"--help", "--version"}, Answer::Help},
        {{"--version", "missing.toml"}, Answer::Version},
        {{"missing.toml", "--version"}, Answer::Version},
        {{"--help", "--bogus"}, Answer::Refused},
    };
    for (const FrontEnd program : {FrontEnd::Window, FrontEnd::Headless}) {
        for (const auto& each : cases) {
            EXPECT_EQ(read(program, each.arguments).answer, each.answer)
                << (program == FrontEnd::Window ? "tessoly " : "tessoly-solve ") << each.arguments.front();
        }
    }
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help", "--all", "--strategy", "face"},
             {"--threads", "3", "--help", "--stats", "missing.toml"}}) {
        EXPECT_EQ(read(FrontEnd::Headless, arguments).answer, Answer::Help) << arguments[1];
    }
}

TEST_F(SearchRequests, WhatASearchIsAskedFor)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const struct {
        std::vector<std::string> arguments;
        Strategy strategy;
        SearchGoal goal;
        unsigned threads;
        bool stats;
        std::size_t blocks;
    } cases[] = {
        {{}, Strategy::FaceAttachment, SearchGoal::FirstArrangement, cores, false, 9},
        {{"--stats", "--threads=3"}, Strategy::FaceAttachment, SearchGoal::FirstArrangement, 3, true, 9},
        {{"--strategy", "corner", cube()}, Strategy::LowestCorner, SearchGoal::FirstArrangement, cores, false, 8},
        // Counting every arrangement without a strategy named takes the fastest complete one.
        {{"--all", cube()}, fastestCompleteStrategy(), SearchGoal::EveryArrangement, cores, false, 8},
        {{cube(), "--all", "--strategy=corner", "--threads", "1"}, Strategy::LowestCorner,
            SearchGoal::EveryArrangement, 1, false, 8},
    };
    for (const auto& each : cases) {
        const CommandLineRequest request = read(FrontEnd::Headless, each.arguments);
        ASSERT_EQ(request.answer, Answer::Search) << request.refusal;
        EXPECT_EQ(request.search.strategy, each.strategy);
        EXPECT_EQ(request.search.goal, each.goal);
        EXPECT_EQ(request.threads, each.threads);
        EXPECT_EQ(request.stats, each.stats);
        EXPECT_EQ(request.search.puzzle.blocks.size(), each.blocks);
    }
    const CommandLineRequest window = read(FrontEnd::Window, {cube()});
    ASSERT_EQ(window.answer, Answer::Search) << window.refusal;
    EXPECT_EQ(window.search.puzzle.name, "Cube");
    EXPECT_EQ(window.search.strategy, Strategy::FaceAttachment);
}

// The window's Open dialog and Strategy menu: the same checks, the strategy's
// reason without a program's name, for a message box.
TEST_F(SearchRequests, TheWindowsChecksAreTheCommandLines)
{
    const PreparedSearch refused = prepareSearch(roomy(), Strategy::LowestCorner, SearchGoal::FirstArrangement);
    EXPECT_FALSE(refused.request.has_value());
    EXPECT_EQ(refused.refusal,
        "the lowest-empty-corner search takes a container of at most 16777216 cells, and this one has 27000000");
    const PreparedSearch taken = prepareSearch(roomy(), Strategy::FaceAttachment, SearchGoal::FirstArrangement);
    ASSERT_TRUE(taken.request.has_value()) << taken.refusal;
    EXPECT_EQ(taken.request->puzzle.container.width, 300u);
    const PreparedSearch builtIn = prepareSearch(std::nullopt, Strategy::LowestCorner, SearchGoal::FirstArrangement);
    ASSERT_TRUE(builtIn.request.has_value()) << builtIn.refusal;
    EXPECT_EQ(builtIn.request->puzzle.blocks.size(), 9u);

    EXPECT_EQ(searchRefusal(builtInPuzzle(), Strategy::FaceAttachment, SearchGoal::EveryArrangement),
        "the face search cannot reach every arrangement; counting them takes a complete strategy (corner or cover)");
    EXPECT_EQ(searchRefusal(builtInPuzzle(), Strategy::LowestCorner, SearchGoal::EveryArrangement), std::nullopt);
}

// Every strategy once in the table, its name read back, and the fastest
// complete one among the complete ones.
TEST(Strategies, OneTableForNamesAndCompleteness)
{
    for (const StrategyDescription& strategy : strategies()) {
        EXPECT_EQ(strategyNamed(strategy.name), strategy.strategy);
        EXPECT_EQ(&describe(strategy.strategy), &strategy);
    }
    EXPECT_EQ(strategyNamed("Face"), std::nullopt);
    EXPECT_EQ(strategyNamed(""), std::nullopt);
    EXPECT_TRUE(describe(fastestCompleteStrategy()).complete);
    EXPECT_FALSE(describe(Strategy::FaceAttachment).complete);
    EXPECT_TRUE(describe(Strategy::LowestCorner).complete);
}

// What standard output says after a search that found nothing.
TEST(Strategies, VerdictsAfterTheWholeTreeSayWhatTheyProve)
{
    EXPECT_EQ(exhaustedVerdict(Strategy::LowestCorner), "no arrangement exists");
    EXPECT_EQ(exhaustedVerdict(Strategy::FaceAttachment),
        "no arrangement found; the face search is incomplete, so one may still exist: --strategy corner or cover finds any "
        "there is");
}

// Burnside's lemma: the fixes of every arrangement over the container's symmetries.
TEST(Strategies, ClassesAreTheFixesOverTheSymmetries)
{
    const struct {
        BlockSize container;
        std::uint64_t fixes;
        std::uint64_t classes;
    } cases[] = {
        {{3, 3, 3}, 48, 1},   // a cube: 48 symmetries
        {{3, 3, 3}, 96, 2},
        {{8, 8, 1}, 16 * 5, 5}, // two extents equal: 16
        {{6, 5, 2}, 8 * 185, 185}, // all three differ: 8
    };
    for (const auto& each : cases) {
        SearchCounts totals;
        totals.symmetryFixes = each.fixes;
        EXPECT_EQ(arrangementClasses(totals, Puzzle{each.container, {{1, 1, 1}}}), each.classes);
    }
}

} // namespace
