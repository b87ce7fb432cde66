"""mahjong-drive as scripts use it: commands on standard input, one line of JSON for each on standard output."""
import json
import os
import struct
import subprocess
import sys
import tempfile


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    return struct.unpack(">II", header[16:24])


def drive(program, args, commands, folder):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    return subprocess.run([program, "--data", os.path.join(folder, "data"), *args], input="".join(
        c + "\n" for c in commands), capture_output=True, text=True, env=env, timeout=90)


def answers(program, folder):
    shot = os.path.join(folder, "shot.png")
    commands = ["step 3", "tree", "jump up", "shot " + shot, "log", "", "tap NoSuchNode"]
    run = drive(program, ["--frame", "360x640"], commands, folder)
    if run.returncode != 0:
        fail(f"exit code {run.returncode}; standard error:\n{run.stderr[-3000:]}")
    lines = run.stdout.splitlines()
    if len(lines) != len(commands):
        fail(f"{len(commands)} commands got {len(lines)} lines:\n{run.stdout}")
    replies = []
    for command, line in zip(commands, lines):
        try:
            replies.append(json.loads(line))
        except ValueError:
            fail(f"{command!r} was answered with something other than JSON: {line!r}")
    if [r["ok"] for r in replies] != [True, True, False, True, True, False, False]:
        fail(f"unexpected ok flags: {lines}")
    tree = replies[1]
    if "scene_tag" not in tree or [n["parent"] for n in tree["nodes"]].count(-1) != 1:
        fail(f"the tree lacks its scene: {lines[1]}")
    if "unknown command" not in replies[2]["error"] or "jump" not in replies[2]["error"]:
        fail(f"the unknown command's error does not name it: {lines[2]}")
    if png_size(shot) != (360, 640) or (replies[3]["width"], replies[3]["height"]) != (360, 640):
        fail(f"the portrait shot is not 360x640: {png_size(shot)}")
    # At launch the client asks the host for its launch parameters, and nothing else yet.
    if replies[4]["sounds"] != [] or replies[4]["host"] != ["launchParams()"]:
        fail(f"the launch asked the host for more than its parameters: {lines[4]}")

    # With no input at all the client still starts and ends cleanly.
    run = drive(program, [], [], folder)
    if run.returncode != 0 or run.stdout:
        fail(f"empty input: exit code {run.returncode}, output {run.stdout!r}")


def options(program, folder):
    for args, code, says in [(["--bogus"], 2, "--bogus"), (["--frame", "12"], 2, "--frame"),
                             (["--frame", "0x640"], 2, "--frame"), (["--help"], 0, "--assets")]:
        run = drive(program, args, [], folder)
        if run.returncode != code:
            fail(f"{args}: exit code {run.returncode}, not {code}")
        if says not in run.stdout + run.stderr:
            fail(f"{args}: the message does not mention {says}:\n{run.stdout}{run.stderr}")
    # The data folder is made when missing.
    run = drive(program, [], ["step 1"], folder)
    if run.returncode != 0:
        fail(f"exit code {run.returncode}; standard error:\n{run.stderr[-3000:]}")
    if not os.path.isdir(os.path.join(folder, "data")):
        fail("the data folder was not made")


if __name__ == "__main__":
    check, program = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        {"answers": answers, "options": options}[check](program, folder)
    print("ok")
