"""The real mahjong window on a virtual X server: it opens at the frame's size, a click reaches the client as a
touch, and closing the window ends the program with 0. When the X server goes away instead, the program ends by
itself, with 1 and one line that says why; without a display it does not start, and says so."""
import contextlib
import ctypes
import os
import re
import subprocess
import sys
import tempfile
import time

# A loaded machine (a parallel test run under the sanitizers) may take long to show and to close the window.
TIMEOUT = 90


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(what, condition):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    fail(f"gave up waiting for {what}")


def start_x_server():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return server, ":" + number


def xdotool(display, *args):
    run = subprocess.run(["xdotool", *args], capture_output=True, text=True, env=dict(os.environ, DISPLAY=display))
    return run.stdout.strip() if run.returncode == 0 else ""


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def close_window(display, window):
    """What a window manager sends when the user closes a window."""
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x.XOpenDisplay(display.encode())
    if not connection:
        fail("cannot reach the X server")
    event = ClientMessage(type=33, window=window, format=32)  # ClientMessage
    event.message_type = x.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.data[0] = x.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x.XFlush(connection)
    x.XCloseDisplay(connection)


def start_client(program, display, folder, log):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", MAHJONG_TRACE_INPUT="1")
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("SDL_VIDEODRIVER", None)
    return subprocess.Popen([program, "--frame", "360x640", "--data", os.path.join(folder, "data")],
                            stdout=subprocess.DEVNULL, stderr=log, env=env)


def click_reaches_client(display, window, log_path):
    """Clicks the window's centre, the frame's centre: (320, 569) in the 640-point-wide design space. The window
    may still be settling when it first shows, so callers click until the client reports the touch."""
    xdotool(display, "mousemove", "--window", window, "180", "320", "click", "1")
    time.sleep(0.2)
    return "touch began at (320, 569)" in open(log_path).read()


@contextlib.contextmanager
def running_window(program):
    """The program on an X server of its own, once its window shows and answers clicks; yields the server, its
    display, the program, its log file and its window."""
    server, display = start_x_server()
    client = None
    try:
        with tempfile.TemporaryDirectory() as folder:
            log_path = os.path.join(folder, "stderr.txt")
            client = start_client(program, display, folder, open(log_path, "w"))

            def shown_window():
                if client.poll() is not None:
                    fail(f"the program ended with {client.returncode}:\n{open(log_path).read()}")
                found = xdotool(display, "search", "--onlyvisible", "--pid", str(client.pid))
                return found.split()[0] if found else None

            window = wait_for("the window", shown_window)
            wait_for("the click to reach the client", lambda: click_reaches_client(display, window, log_path))
            yield server, display, client, log_path, window
    finally:
        if client and client.poll() is None:
            client.kill()
        if server.poll() is None:
            server.terminate()
        server.wait()


def ended(client, log_path, what):
    """The program's exit code and log, once it has ended of itself."""
    try:
        code = client.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        fail(f"{what} did not end the program")
    return code, open(log_path).read()


def no_display(program):
    """Without a display SDL would fall back on a driver that shows nothing: the program ends instead."""
    with tempfile.TemporaryDirectory() as folder:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env.update(SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=folder)
        try:
            run = subprocess.run([program, "--data", os.path.join(folder, "data")], capture_output=True, text=True,
                                 env=env, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("without a display the program ran on unseen")
        if run.returncode != 1 or run.stderr.count("no display") != 1:
            fail(f"without a display the program ended with {run.returncode}:\n{run.stderr}")


def main(program):
    no_display(program)
    with running_window(program) as (server, display, client, log_path, window):
        geometry = xdotool(display, "getwindowgeometry", window)
        size = re.search(r"Geometry: (\d+)x(\d+)", geometry)
        if not size or (int(size[1]), int(size[2])) != (360, 640):
            fail(f"the window is not 360x640: {geometry}")
        close_window(display, int(window))
        code, log = ended(client, log_path, "closing the window")
        if code != 0:
            fail(f"closing the window ended the program with {code}:\n{log}")

    # The X server killed under the running program, as when a remote session drops.
    with running_window(program) as (server, display, client, log_path, window):
        server.kill()
        code, log = ended(client, log_path, "losing the display")
        if code != 1 or log.count("the connection to the display was lost") != 1 or "XIO" in log:
            fail(f"losing the display ended the program with {code}:\n{log}")
    print("ok")


if __name__ == "__main__":
    main(sys.argv[1])
