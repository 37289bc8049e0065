"""A count on a real single-node Slurm cluster: munge, slurmctld and slurmd
started here as root with their own configuration in a temporary folder, the
count submitted with scripts/slurm/submit in 4 shards plus the merge, one
shard requeued partway, and the merge's result compared with the count on one
machine. Every daemon is stopped at the end, whatever happened."""

import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = None
SOURCE = None


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for(what, test, timeout, every=0.2):
    """Polls `test` until it gives something true, which is returned; fails
    with `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = test()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(every)


class Cluster:
    """munged, slurmctld and slurmd in `folder`, on ports of their own, so
    that nothing of the machine's own set-up is used or disturbed."""

    def __init__(self, folder):
        self.folder = folder
        self.daemons = []
        self.env = dict(os.environ, SLURM_CONF=os.path.join(folder, "slurm.conf"))

    def path(self, *names):
        return os.path.join(self.folder, *names)

    def start(self):
        for name in ("state", "spool", "munge"):
            os.makedirs(self.path(name), mode=0o700)
        os.chmod(self.folder, 0o755)
        key = self.path("munge", "munge.key")
        with open(key, "wb") as file:
            file.write(os.urandom(1024))
        os.chmod(key, 0o400)
        socket_path = self.path("munge", "munge.socket")
        self.spawn("munged", ["munged", "--foreground", "--force", f"--key-file={key}", f"--socket={socket_path}",
                              f"--pid-file={self.path('munge', 'munged.pid')}",
                              f"--seed-file={self.path('munge', 'munged.seed')}",
                              f"--log-file={self.path('munge', 'munged.log')}"])
        wait_for("munged's socket", lambda: os.path.exists(socket_path), 30)
        cpus = os.cpu_count()
        with open(self.path("slurm.conf"), "w") as conf:
            conf.write(f"""ClusterName=tessolytest
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort={free_port()}
SlurmdPort={free_port()}
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket={socket_path},cred_expire=10
StateSaveLocation={self.path('state')}
SlurmdSpoolDir={self.path('spool')}
SlurmctldPidFile={self.path('slurmctld.pid')}
SlurmdPidFile={self.path('slurmd.pid')}
SlurmctldLogFile={self.path('slurmctld.log')}
SlurmdLogFile={self.path('slurmd.log')}
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
JobCompType=jobcomp/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
JobRequeue=1
KillWait=5
MinJobAge=600
InactiveLimit=0
NodeName=tessolynode NodeHostname={socket.gethostname()} NodeAddr=127.0.0.1 CPUs={cpus} State=UNKNOWN
PartitionName=tessoly Nodes=tessolynode Default=YES MaxTime=INFINITE State=UP
""")
        self.spawn("slurmctld", ["slurmctld", "-D", "-i", "-f", self.path("slurm.conf")])
        self.spawn("slurmd", ["slurmd", "-D", "-N", "tessolynode", "-f", self.path("slurm.conf")])
        wait_for("the node to be idle", lambda: "idle" in self.run("sinfo", "-h", "-o", "%T", check=False).stdout, 60)

    def spawn(self, name, command):
        log = open(self.path(f"{name}.out"), "w")
        self.daemons.append((name, subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=self.env,
                                                    start_new_session=True)))
        log.close()

    def run(self, *command, check=True):
        result = subprocess.run(command, capture_output=True, text=True, env=self.env, timeout=60)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(command)}: {result.returncode}\n{result.stdout}{result.stderr}")
        return result

    def stop(self):
        # The jobs first, while the daemons can still end them; then the
        # daemons, the last started first.
        try:
            subprocess.run(["scancel", "--full", "--quiet", "--partition=tessoly"], env=self.env, timeout=30,
                           capture_output=True)
        except (OSError, subprocess.TimeoutExpired):
            pass  # a controller that is gone or hangs: its daemons are stopped below all the same
        for name, daemon in reversed(self.daemons):
            if daemon.poll() is None:
                os.killpg(daemon.pid, signal.SIGTERM)
                try:
                    daemon.wait(timeout=15)
                except subprocess.TimeoutExpired:
                    os.killpg(daemon.pid, signal.SIGKILL)
                    daemon.wait()

    def logs(self):
        text = ""
        for name in ("slurmctld.log", "slurmd.log", "munged.out", "slurmctld.out", "slurmd.out"):
            if os.path.exists(self.path(name)):
                with open(self.path(name)) as file:
                    text += f"--- {name} (last lines)\n" + "".join(file.readlines()[-30:])
        return text


class SlurmCount(unittest.TestCase):
    def test_a_count_in_four_shards_with_one_requeued_partway_merges_to_the_single_machine_count(self):
        self.assertEqual(os.geteuid(), 0, "the Slurm test starts the daemons, and so runs as root")
        for daemon in ("munged", "slurmctld", "slurmd", "sbatch"):
            self.assertIsNotNone(shutil.which(daemon), f"{daemon} is missing: run scripts/install-deps")
        puzzle = os.path.join(SOURCE, "puzzles", "conway.toml")
        single = subprocess.run([PROGRAM, "--all", puzzle], capture_output=True, text=True, timeout=600)
        self.assertEqual(single.returncode, 0, single.stderr)
        # Conway's puzzle: 27,456 arrangements, 572 up to symmetry, as published.
        self.assertEqual(single.stdout, "arrangements 27456\nup to symmetry 572\n")

        folder = tempfile.mkdtemp(prefix="tessoly-slurm-")
        cluster = Cluster(folder)
        try:
            cluster.start()
            outdir = os.path.join(folder, "count")
            # The fewest-choices search that --all takes for Conway's puzzle
            # counts a shard in a second or two, too soon to requeue it
            # partway; the shards count with the lowest-empty-corner search,
            # about ten seconds each, and must still merge to the same count.
            slower = os.path.join(folder, "tessoly-solve-corner")
            with open(slower, "w") as file:
                file.write(f'#!/bin/sh\ncase " $* " in *" --all "*) exec {PROGRAM} --strategy corner "$@";; esac\n'
                           f'exec {PROGRAM} "$@"\n')
            os.chmod(slower, 0o755)
            submitted = subprocess.run(["bash", os.path.join(SOURCE, "scripts", "slurm", "submit"), puzzle, "4",
                                        outdir], capture_output=True, text=True, timeout=60,
                                       cwd=folder, env=dict(cluster.env, TESSOLY_SOLVE=slower))
            self.assertEqual(submitted.returncode, 0, submitted.stderr)
            count = re.fullmatch(r"count job (\d+), merge job \d+\n", submitted.stdout).group(1)

            # Shard 2 (task 1) is requeued once its checkpoint holds some of
            # its subtrees and before it has walked them all.
            checkpoint = os.path.join(outdir, "shard-2.json")

            def walked():
                try:
                    with open(checkpoint) as file:
                        return len(json.load(file)["walked"])
                except FileNotFoundError:
                    return 0

            wait_for("shard 2 to checkpoint part of its subtrees", walked, 240)
            cluster.run("scontrol", "requeue", f"{count}_1")
            result_file = os.path.join(outdir, "result.txt")
            wait_for("the merge's result", lambda: os.path.exists(result_file), 400, every=1)
            with open(result_file) as file:
                self.assertEqual(file.read(), single.stdout)
            # Shard 2 was stopped partway, and its second run went on from
            # what its checkpoint held then, not from nothing.
            with open(os.path.join(outdir, "task-1.out")) as file:
                log = file.read()
            self.assertIn("DUE TO JOB REQUEUE", log)
            stopped = re.search(r"^arrangements (\d+) \(shard 2/4, partial\)$", log, re.M)
            resumed = re.search(r"^tessoly-solve: going on from .*shard-2\.json: (\d+) of (\d+) subtrees walked$",
                                log, re.M)
            self.assertTrue(stopped and resumed, log)
            self.assertLess(stopped.start(), resumed.start())
            self.assertGreater(int(resumed.group(1)), 0)
            self.assertLess(int(resumed.group(1)), int(resumed.group(2)))
            self.assertRegex(log[resumed.end():], r"\narrangements \d+ \(shard 2/4\)\n$")
        except Exception:
            print(cluster.logs(), file=sys.stderr)
            outputs = os.path.join(folder, "count")
            for name in sorted(os.listdir(outputs)) if os.path.isdir(outputs) else []:
                if name.endswith(".out"):
                    with open(os.path.join(outputs, name)) as file:
                        print(f"--- {name}\n{file.read()}", file=sys.stderr)
            raise
        finally:
            cluster.stop()
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    SOURCE = sys.argv.pop(1)
    unittest.main()
