/*
 * Runs the solver on a joinable thread, which its owner must join.
 */
#include "SolverThread.h"

#include "PackingSolver.h"

SolverThread::SolverThread(PackingSolver& solver)
    : wxThread(wxTHREAD_JOINABLE)
    , solver(solver)
{
}

wxThread::ExitCode SolverThread::Entry()
{
    solver.run();
    return nullptr;
}
