// Counts the tilings of a width × height board by 1 × 2 dominoes with the
// `dancing-links` exact-cover solver from the npm registry: one column a cell,
// one row a domino's place. Prints the count and the seconds it took.
// Usage: node domino_tilings_dancing_links.mjs WIDTH HEIGHT
import { DancingLinks } from 'dancing-links'

const width = Number(process.argv[2] ?? 8)
const height = Number(process.argv[3] ?? 8)
const cell = (x, y) => y * width + x

const started = process.hrtime.bigint()
const solver = new DancingLinks().createSolver({ columns: width * height })
for (let y = 0; y < height; ++y) {
  for (let x = 0; x < width; ++x) {
    if (x + 1 < width) solver.addSparseConstraint(null, [cell(x, y), cell(x + 1, y)])
    if (y + 1 < height) solver.addSparseConstraint(null, [cell(x, y), cell(x, y + 1)])
  }
}
let tilings = 0
for (const _ of solver.createGenerator()) ++tilings
const seconds = Number(process.hrtime.bigint() - started) / 1e9
console.log(`tilings ${tilings}`)
console.log(`seconds ${seconds.toFixed(3)}`)
