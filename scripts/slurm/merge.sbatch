#!/usr/bin/env bash
# After every task of count.sbatch has ended well: sbatch merge.sbatch N
# OUTDIR puts the N shards together into OUTDIR/result.txt, which then holds
# what `tessoly-solve --all PUZZLE` on one machine writes. A shard that is
# missing, stopped or of another count fails the job with its one line in the
# job's output, and no result.txt is written.
#SBATCH --job-name=tessoly-merge
set -euo pipefail
shards=$1
outdir=$2
solve=${TESSOLY_SOLVE:-tessoly-solve}
parts=()
for ((shard = 1; shard <= shards; ++shard)); do
    parts+=("$outdir/shard-$shard.json")
done
"$solve" --merge "${parts[@]}" >"$outdir/result.txt.tmp"
mv "$outdir/result.txt.tmp" "$outdir/result.txt"
