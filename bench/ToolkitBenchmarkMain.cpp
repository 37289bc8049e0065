#include <benchmark/benchmark.h>
#include <wx/init.h>

// The solver's worker is a toolkit thread, so the toolkit comes up first.
int main(int argc, char** argv)
{
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
