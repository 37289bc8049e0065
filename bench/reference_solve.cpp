// The same search rules written plainly, single-threaded and kept apart from
// the solver library: vectors of pointers to blocks, the six geometric tests
// in order with early exit, the sort; no lock and no pause. The
// time-to-solution comparison runs it beside tessoly-solve, compiled with the
// same flags; both must print the same arrangement and count.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct Block {
    std::uint32_t id, w, h, d, x = 0, y = 0, z = 0;
    Block* next[3] = {nullptr, nullptr, nullptr};
};

bool inside(const Block& c, const Block& b)
{
    return c.x <= b.x && c.y <= b.y && c.z <= b.z && b.x + b.w <= c.x + c.w && b.y + b.h <= c.y + c.h
        && b.z + b.d <= c.z + c.d;
}

bool intersect(const Block& a, const Block& b)
{
    return b.x < a.x + a.w && a.x < b.x + b.w && b.y < a.y + a.h && a.y < b.y + b.h && b.z < a.z + a.d
        && a.z < b.z + b.d;
}

struct Search {
    Block* container;
    std::vector<Block*> todo, done;
    Block* first = nullptr;
    std::uint64_t fitTests = 0;

    bool fits()
    {
        ++fitTests;
        Block* b = done.back();
        if (!inside(*container, *b)) {
            return false;
        }
        for (std::size_t i = 0; i + 1 < done.size(); ++i) {
            if (intersect(*b, *done[i])) {
                return false;
            }
        }
        return true;
    }

    bool orientations(Block& b)
    {
        for (int k = 0; k < 6; ++k) {
            if (fits() && solve()) {
                return true;
            }
            if (k % 3 == 0) {
                std::swap(b.w, b.h);
            } else if (k % 3 == 1) {
                std::swap(b.h, b.d);
            } else {
                std::swap(b.w, b.d);
            }
        }
        return false;
    }

    bool attach(Block& node, Block& b)
    {
        for (int s = 0; s < 3; ++s) {
            if (node.next[s] != nullptr) {
                if (attach(*node.next[s], b)) {
                    return true;
                }
                continue;
            }
            b.x = node.x + (s == 0 ? node.w : 0);
            b.y = node.y + (s == 1 ? node.h : 0);
            b.z = node.z + (s == 2 ? node.d : 0);
            node.next[s] = &b;
            if (orientations(b)) {
                return true;
            }
            node.next[s] = nullptr;
        }
        return false;
    }

    bool solve()
    {
        if (todo.empty()) {
            return true;
        }
        for (std::size_t i = 0; i < todo.size(); ++i) {
            Block* b = todo[i];
            todo.erase(todo.begin() + static_cast<std::ptrdiff_t>(i));
            done.push_back(b);
            if (first == nullptr) {
                first = b;
                b->x = b->y = b->z = 0;
                if (orientations(*b)) {
                    return true;
                }
                first = nullptr;
            } else if (attach(*first, *b)) {
                return true;
            }
            done.pop_back();
            todo.push_back(b);
            std::sort(todo.begin(), todo.end(), [](Block* a, Block* c) { return a->id < c->id; });
        }
        return false;
    }
};

void print(const Block& b)
{
    std::printf("%u\t pos: %3u, %3u, %3u\tsz: %3u, %3u, %3u\n", b.id, b.x, b.y, b.z, b.w, b.h, b.d);
    for (const Block* next : b.next) {
        if (next != nullptr) {
            print(*next);
        }
    }
}

} // namespace

int main()
{
    Search search;
    search.container = new Block{0, 114, 70, 44};
    const std::uint32_t sizes[9][3] = {{70, 44, 39}, {70, 44, 15}, {44, 35, 30}, {70, 30, 22}, {35, 44, 15},
        {70, 22, 15}, {35, 30, 22}, {35, 22, 15}, {35, 22, 15}};
    for (std::uint32_t id = 1; id <= 9; ++id) {
        search.todo.push_back(new Block{id, sizes[id - 1][0], sizes[id - 1][1], sizes[id - 1][2]});
    }
    if (search.solve()) {
        print(*search.first);
    }
    std::printf("fit tests: %llu\n", static_cast<unsigned long long>(search.fitTests));
    return 0;
}
