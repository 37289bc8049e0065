"""What the built-in puzzle's search writes on the console when it reaches
its first arrangement, on every front end: the face search's arrangement
after 57,817,369 accepted placements. headless_solve_check.py's golden run
checks the arrangement on its own terms (every block once, inside the
container, no overlap) as well as these lines."""

CONSOLE_OF_THE_SOLVED_RUN = [
    "The volume of container is 351120",
    "The total of the blocks is 351120",
    "SUCCESS!",
    "SOLVER DONE",
    "Box             X    Y    Z           W    H    D",
    "-" * 49,
    "1\t pos:   0,   0,   0\tsz:  39,  70,  44",
    "2\t pos:  39,   0,   0\tsz:  15,  70,  44",
    "3\t pos:  54,   0,   0\tsz:  30,  35,  44",
    "4\t pos:  84,   0,   0\tsz:  30,  70,  22",
    "8\t pos:  84,   0,  22\tsz:  15,  35,  22",
    "6\t pos:  99,   0,  22\tsz:  15,  70,  22",
    "5\t pos:  54,  35,   0\tsz:  15,  35,  44",
    "9\t pos:  69,  35,   0\tsz:  15,  35,  22",
    "7\t pos:  69,  35,  22\tsz:  30,  35,  22",
]
