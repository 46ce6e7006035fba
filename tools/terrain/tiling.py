"""Smooth value noise on a torus, shared by the terrain generators: a ground picture made
of it tiles without seams. Standard library only."""


def lattice_noise(rng, cells):
    """Noise over a cells x cells lattice of values drawn from rng (in row order, so a
    generator that draws more from the same rng afterwards keeps its pictures).
    noise(u, v) takes u and v in tile units and wraps them."""
    lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def noise(u, v):
        x, y = (u % 1.0) * cells, (v % 1.0) * cells
        x0, y0 = int(x) % cells, int(y) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        fx, fy = x - int(x), y - int(y)
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = lattice[y0][x0] * (1 - fx) + lattice[y0][x1] * fx
        bottom = lattice[y1][x0] * (1 - fx) + lattice[y1][x1] * fx
        return top * (1 - fy) + bottom * fy

    return noise
