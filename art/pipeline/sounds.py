"""Sound recipes: short effects and three quiet tunes made with sox, and the tile and claim calls spoken by
espeak-ng in a male (1) and a female (2) voice. All are Ogg Vorbis, mono, 44.1 kHz.

A recipe is a list of commands; "{out}" stands for the file being made and "{tmp}" for a scratch folder.
"""

import random

RATE = "44100"

# Voice 1 is the male caller, voice 2 the female one (the table picks by the player's sex).
VOICES = {1: ("cmn-latn-pinyin+m3", "150", "38"), 2: ("cmn-latn-pinyin+f3", "160", "62")}

NUMBERS = ["yi1", "er4", "san1", "si4", "wu3", "liu4", "qi1", "ba1", "jiu3"]
# The tile calls in the order of their file numbers: characters, dots, bamboo, winds, dragons.
TILE_CALLS = ([f"{n} wan4" for n in NUMBERS] + [f"{n} tong3" for n in NUMBERS] +
              ["yao1 ji1"] + [f"{n} tiao2" for n in NUMBERS[1:]] +
              ["dong1 feng1", "nan2 feng1", "xi1 feng1", "bei3 feng1", "hong2 zhong1", "fa1 cai2", "bai2 ban3"])
CLAIM_CALLS = {"chow": "chi1", "pong": "peng4", "kong": "gang4", "anKong": "an4 gang4", "ting": "ting1",
               "win": "hu2 le5"}


def _mix(duration: float, voices: list[str], delays: list[float], post: list[str]) -> list[list[str]]:
    """Several synthesised voices, each started after its delay, mixed down to one channel."""
    count = len(voices) // 2
    return [["sox", "-r", RATE, "-c", str(count), "-n", "-c", "1", "{out}", "synth", str(duration), *voices,
             "delay", *map(str, delays), "remix", "-", *post]]


def _plucks(notes: list[str], step: float, length: float, post: list[str]) -> list[list[str]]:
    voices = [part for note in notes for part in ("pluck", note)]
    return _mix(length, voices, [round(i * step, 3) for i in range(len(notes))], post)


EFFECTS = {
    "Audio/effect/ClickBtnSound": _mix(0.08, ["sine", "1568", "sine", "2349"], [0, 0],
                                       ["fade", "q", "0.002", "0.08", "0.07", "norm", "-9"]),
    "HallRes/Sound/ClickBtnEffect": _mix(0.09, ["sine", "1318", "sine", "1976"], [0, 0.004],
                                         ["fade", "q", "0.002", "0.09", "0.08", "norm", "-9"]),
    "Audio/effect/ClickCardSound": _mix(0.05, ["pluck", "2200", "pinknoise", "0"], [0, 0],
                                        ["highpass", "1200", "fade", "q", "0.001", "0.05", "0.045", "norm", "-8"]),
    "Audio/effect/DisCardSound": _mix(0.12, ["pluck", "880", "brownnoise", "0", "pluck", "440"], [0, 0, 0.012],
                                      ["lowpass", "4000", "fade", "q", "0.001", "0.13", "0.11", "norm", "-4"]),
    "Audio/effect/CPKOpSound": _plucks(["E5", "B5", "E6"], 0.06, 0.5,
                                       ["fade", "0", "0.62", "0.3", "reverb", "30", "norm", "-5"]),
    "Audio/effect/GameStartSound": _plucks(["C5", "D5", "E5", "G5", "A5", "C6"], 0.1, 1.0,
                                           ["fade", "0", "1.5", "0.6", "reverb", "40", "norm", "-5"]),
    "Audio/effect/ResultWinSound": _plucks(["C5", "E5", "G5", "C6", "E6", "G6", "C7"], 0.11, 1.1,
                                           ["fade", "0", "1.8", "0.7", "reverb", "45", "norm", "-4"]),
    "Audio/effect/ResultLoseSound": _plucks(["A4", "F4", "D4", "A3"], 0.24, 0.9,
                                            ["lowpass", "2500", "fade", "0", "1.6", "0.8", "reverb", "40", "norm",
                                             "-7"]),
    "Audio/effect/DealSound": _mix(0.04, [p for _ in range(6) for p in ("pluck", "1400")],
                                   [round(i * 0.07, 2) for i in range(6)],
                                   ["highpass", "600", "fade", "q", "0.001", "0.4", "0.05", "norm", "-7"]),
}


def _speak(text: str, voice: int) -> list[list[str]]:
    name, speed, pitch = VOICES[voice]
    return [["espeak-ng", "-v", name, "-s", speed, "-p", pitch, "-w", "{tmp}/call.wav", text],
            ["sox", "{tmp}/call.wav", "-r", RATE, "-c", "1", "{out}", "highpass", "90", "norm", "-2"]]


# Notes of the scales, in Hz: a major pentatonic over two octaves from the tune's key.
SEMITONES = [0, 2, 4, 7, 9, 12, 14, 16, 19, 21]


def _tune(seed: int, key: float, beat: float, bars: int, wave: str) -> list[list[str]]:
    """A calm pentatonic melody over a slow bass, phrases of two bars that come home to the key note."""
    rng = random.Random(seed)
    rhythms = [[2, 1, 1], [1, 1, 2], [3, 1], [1, 1, 1, 1], [2, 2], [4]]
    melody, bass, degree = [], [], 2
    for bar in range(bars):
        pattern = rng.choice(rhythms) if bar % 2 == 0 else rng.choice(rhythms[:5])
        for i, beats in enumerate(pattern):
            last = bar % 2 == 1 and i == len(pattern) - 1
            degree = 5 if last and bar == bars - 1 else (rng.choice([0, 2, 5]) if last else
                                                          max(0, min(9, degree + rng.choice([-2, -1, 1, 1, 2]))))
            melody.append((key * 2 ** (SEMITONES[degree] / 12), beats * beat))
        root = [0, 4, 3, 0][bar % 4]
        bass.append((key / 2 * 2 ** (SEMITONES[root] / 12), 4 * beat))
    steps, files = [], []
    for i, (freq, length) in enumerate(melody):
        steps.append(["sox", "-r", RATE, "-n", "-c", "1", f"{{tmp}}/m{i:03}.wav", "synth", f"{length:.3f}",
                      wave, f"{freq:.2f}", "fade", "q", "0.01", f"{length:.3f}", f"{length * 0.7:.3f}"])
        files.append(f"{{tmp}}/m{i:03}.wav")
    bass_files = []
    for i, (freq, length) in enumerate(bass):
        steps.append(["sox", "-r", RATE, "-n", "-c", "1", f"{{tmp}}/b{i:03}.wav", "synth", f"{length:.3f}",
                      "sine", f"{freq:.2f}", "fade", "h", f"{length * 0.3:.3f}", f"{length:.3f}",
                      f"{length * 0.5:.3f}", "vol", "0.45"])
        bass_files.append(f"{{tmp}}/b{i:03}.wav")
    steps.append(["sox", *files, "{tmp}/melody.wav"])
    steps.append(["sox", *bass_files, "{tmp}/bass.wav"])
    steps.append(["sox", "-m", "{tmp}/melody.wav", "{tmp}/bass.wav", "-c", "1", "{out}", "reverb", "50",
                  "fade", "0.05", "-0", "0.6", "norm", "-14"])
    return steps


TUNES = {
    "Audio/playing": _tune(1, 392.0, 0.75, 16, "pluck"),            # G, slow: the room before a hand
    "Audio/playingInGame": _tune(2, 293.66, 0.6, 20, "pluck"),      # D, a little livelier: during a hand
    "HallRes/Sound/HallMusic": _tune(3, 261.63, 0.8, 16, "triangle"),  # C, softest: the hall
}


def recipes() -> list[tuple[str, list[list[str]]]]:
    result = [(name + ".ogg", steps) for name, steps in EFFECTS.items()]
    for number, call in enumerate(TILE_CALLS, start=1):
        for voice in VOICES:
            result.append((f"Audio/{number}-{voice}.ogg", _speak(call, voice)))
    for name, call in CLAIM_CALLS.items():
        for voice in VOICES:
            result.append((f"Audio/{name}-{voice}.ogg", _speak(call, voice)))
    result += [(name + ".ogg", steps) for name, steps in TUNES.items()]
    return result
