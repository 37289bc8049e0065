"""Pieces made of unit cubes, as the test checkers and benchmarks read them
from puzzle files, independently of the program: their cells, and their
orientations by the 24 turns of space (and the 24 reflections where allowed)."""

import itertools


def piece_cells(piece):
    """The cells of a [[piece]] table, from `cells` or from its `layers` of '#' and '.'."""
    if "cells" in piece:
        return [tuple(cell) for cell in piece["cells"]]
    return [(x, y, z) for z, layer in enumerate(piece["layers"]) for y, row in enumerate(layer)
            for x, mark in enumerate(row) if mark == "#"]


def turns(mirror):
    """The 24 turns of space as signed permutation matrices, and the 24 reflections where `mirror`."""
    result = []
    for order in itertools.permutations(range(3)):
        for signs in itertools.product((1, -1), repeat=3):
            matrix = [[signs[row] if column == order[row] else 0 for column in range(3)] for row in range(3)]
            a, b, c = matrix
            det = (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0])
                   + a[2] * (b[0] * c[1] - b[1] * c[0]))
            if det == 1 or mirror:
                result.append(matrix)
    return result


def orientations(cells, mirror):
    """Each distinct orientation of a piece: its cells moved to the origin, sorted by z, then y, then x."""
    shapes = set()
    for matrix in turns(mirror):
        turned = [tuple(sum(matrix[row][k] * cell[k] for k in range(3)) for row in range(3)) for cell in cells]
        low = [min(cell[axis] for cell in turned) for axis in range(3)]
        shapes.add(tuple(sorted((tuple(cell[axis] - low[axis] for axis in range(3)) for cell in turned),
                                key=lambda cell: (cell[2], cell[1], cell[0]))))
    return shapes
