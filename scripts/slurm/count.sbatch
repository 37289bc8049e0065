#!/usr/bin/env bash
# One task of a job array per shard of a count of every arrangement:
# sbatch --array=0-(N-1) count.sbatch PUZZLE N OUTDIR (scripts/slurm/submit
# does it). Each keeps its shard in OUTDIR/shard-I.json as a checkpoint, so
# that a task that is requeued (preempted, its node lost, `scontrol requeue`)
# goes on from where it stood instead of from nothing; once the shard is
# walked the same file is what merge.sbatch puts together.
#SBATCH --job-name=tessoly-count
#SBATCH --requeue
#SBATCH --open-mode=append
set -euo pipefail
puzzle=$1
shards=$2
outdir=$3
solve=${TESSOLY_SOLVE:-tessoly-solve}
shard=$((SLURM_ARRAY_TASK_ID + 1))
# As many threads as the task has cores: Slurm does not pin a task to its
# cores everywhere, and a count on every core of a shared node would crowd out
# the tasks beside it.
exec "$solve" --all --threads "${SLURM_CPUS_PER_TASK:-1}" --shard "$shard/$shards" \
    --checkpoint "$outdir/shard-$shard.json" "$puzzle"
