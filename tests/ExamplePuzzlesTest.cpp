#include "BuiltInPuzzle.h"
#include "ExamplePuzzles.h"
#include "PackingSolver.h"
#include "PuzzleFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::filesystem::path examples = TESSOLY_TEST_PUZZLES;

Puzzle example(const std::string& file)
{
    PuzzleReading reading = readPuzzleFile((examples / file).string());
    EXPECT_TRUE(reading.puzzle.has_value()) << reading.refusal;
    return reading.puzzle.value_or(Puzzle{});
}

std::uint64_t volume(const BlockSize& size)
{
    return std::uint64_t{size.width} * size.height * size.depth;
}

// How many blocks of each sorted size, as "1x2x4" -> 13.
std::map<std::string, int> sizeCounts(const Puzzle& puzzle)
{
    std::map<std::string, int> counts;
    for (const BlockSize& block : puzzle.blocks) {
        std::array<std::uint32_t, 3> e{block.width, block.height, block.depth};
        std::sort(e.begin(), e.end());
        ++counts[std::to_string(e[0]) + "x" + std::to_string(e[1]) + "x" + std::to_string(e[2])];
    }
    return counts;
}

TEST(ExamplePuzzles, EveryBundledExampleLoadsAndHasAName)
{
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        if (entry.path().extension() == ".toml") {
            EXPECT_FALSE(example(entry.path().filename().string()).name.empty()) << entry.path();
            ++loaded;
        }
    }
    EXPECT_EQ(loaded, 6);
}

TEST(ExamplePuzzles, NineBlocksIsTheBuiltInPuzzleInItsOrder)
{
    const Puzzle file = example("nine-blocks.toml");
    const Puzzle builtIn = builtInPuzzle();
    ASSERT_EQ(file.blocks.size(), builtIn.blocks.size());
    EXPECT_EQ(volume(file.container), volume(builtIn.container));
    EXPECT_EQ(file.container.width, 114u);
    for (std::size_t i = 0; i < builtIn.blocks.size(); ++i) {
        EXPECT_EQ(file.blocks[i].width, builtIn.blocks[i].width) << "block " << i + 1;
        EXPECT_EQ(file.blocks[i].height, builtIn.blocks[i].height) << "block " << i + 1;
        EXPECT_EQ(file.blocks[i].depth, builtIn.blocks[i].depth) << "block " << i + 1;
    }
}

// The classics as their authors posed them.
TEST(ExamplePuzzles, ClassicsHaveTheirKnownPieces)
{
    const Puzzle conway = example("conway.toml");
    EXPECT_EQ(volume(conway.container), 125u);
    EXPECT_EQ(sizeCounts(conway), (std::map<std::string, int>{{"1x2x4", 13}, {"2x2x2", 1}, {"1x2x2", 1}, {"1x1x3", 3}}));

    const Puzzle cube = example("slothouber-graatsma.toml");
    EXPECT_EQ(volume(cube.container), 27u);
    EXPECT_EQ(sizeCounts(cube), (std::map<std::string, int>{{"1x2x2", 6}, {"1x1x1", 3}}));

    const Puzzle board = example("dominoes.toml");
    EXPECT_EQ(volume(board.container), 64u);
    EXPECT_EQ(sizeCounts(board), (std::map<std::string, int>{{"1x1x2", 32}}));
}

// Volumes of up to 10^18 are written in full, not cut to 32 bits.
TEST(ExamplePuzzles, VolumeLinesAreSixtyFourBits)
{
    const PuzzleReading reading = readPuzzleText(
        "container = [1000000, 1000000, 1000000]\n[[block]]\nsize = [1000000, 1000000, 5000]\n", "big.toml");
    ASSERT_TRUE(reading.puzzle.has_value()) << reading.refusal;
    std::ostringstream console;
    PackingSolver solver(console, [](const PackingSolver&) {}, *reading.puzzle);
    EXPECT_EQ(console.str(), "The volume of container is 1000000000000000000\nThe total of the blocks is 5000000000000000\n");
}

// The examples the documents show are files that load.
TEST(ExamplePuzzles, DocumentedExamplesLoad)
{
    struct Document {
        const char* path;
        std::size_t blocks;
    };
    for (const Document& document : {Document{TESSOLY_TEST_SOURCE "/docs/puzzle-format.md", 9},
             Document{TESSOLY_TEST_SOURCE "/README.md", 9}}) {
        std::ifstream file(document.path);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        const std::size_t start = text.find("```toml\n");
        ASSERT_NE(start, std::string::npos) << document.path;
        const std::size_t end = text.find("```", start + 8);
        const PuzzleReading reading = readPuzzleText(text.substr(start + 8, end - start - 8), "example.toml");
        ASSERT_TRUE(reading.puzzle.has_value()) << document.path << ": " << reading.refusal;
        EXPECT_EQ(reading.puzzle->blocks.size(), document.blocks) << document.path;
    }
}

TEST(ExamplePuzzles, ListedByTheirNames)
{
    std::vector<std::string> names;
    for (const ExamplePuzzle& found : examplePuzzles(examples)) {
        names.push_back(found.name);
        EXPECT_EQ(found.path.parent_path(), examples);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Conway's puzzle", "Dominoes on a board", "Nine blocks",
                         "Seven blocks", "Six tiles, room for four", "Slothouber-Graatsma cube"}));
}

// An installed program looks next to itself first; one in the build tree finds the sources.
TEST(ExamplePuzzles, FolderNextToTheProgramComesBeforeTheSources)
{
    const std::filesystem::path prefix
        = std::filesystem::temp_directory_path() / ("tessoly-prefix-" + std::to_string(::getpid()));
    const std::filesystem::path program = prefix / "bin" / "tessoly";
    const std::filesystem::path installed = prefix / "share" / "tessoly" / "puzzles";
    std::filesystem::create_directories(prefix / "bin");

    EXPECT_EQ(examplePuzzleFolder(program, examples), examples);
    EXPECT_EQ(examplePuzzleFolder(program, prefix / "no-such-folder"), std::filesystem::path());
    std::filesystem::create_directories(installed);
    std::ofstream(installed / "one.toml") << "container = [1, 1, 1]\n[[block]]\nsize = [1, 1, 1]\n";
    std::ofstream(installed / "broken.toml") << "container = [1, 1, 1]\n";
    std::ofstream(installed / "README.md") << "not a puzzle\n";
    EXPECT_EQ(examplePuzzleFolder(program, examples), installed);
    const auto found = examplePuzzles(installed);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "one");
    std::filesystem::remove_all(prefix);
}

} // namespace
