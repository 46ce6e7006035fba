#!/usr/bin/env python3
"""The game's sound effects, made by a small synthesiser: noise bursts, decaying
tones and filtered rumbles, written as 22050 Hz mono 16-bit WAV files into assets/Sounds/.
The outputs are committed; run this only to change an effect. Standard library only; a
fixed seed per effect, so the same script always writes the same files.

    tools/sfx/synth.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(t, attack, decay):
    """Linear attack, then exponential decay with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def lowpass(samples, cutoff):
    """One-pole low-pass filter at `cutoff` Hz."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def noise(rng, count):
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def tone(freq, count, sweep=0.0, phase=0.0):
    """A sine whose frequency moves by `sweep` Hz per second."""
    out = []
    for i in range(count):
        t = i / RATE
        phase += 2.0 * math.pi * (freq + sweep * t) / RATE
        out.append(math.sin(phase))
    return out


def mix(*layers):
    length = max(len(l) for l in layers)
    return [sum(l[i] for l in layers if i < len(l)) for i in range(length)]


def shaped(samples, attack, decay, gain=1.0):
    return [s * gain * envelope(i / RATE, attack, decay) for i, s in enumerate(samples)]


def frames(seconds):
    return int(seconds * RATE)


def classic_shot(rng):
    # A rifle crack: a bright noise burst over a low thump, with a short tail.
    crack = shaped(noise(rng, frames(0.25)), 0.001, 0.03, 1.0)
    body = shaped(lowpass(noise(rng, frames(0.8)), 900), 0.002, 0.18, 2.2)
    thump = shaped(tone(70, frames(0.4), sweep=-60), 0.001, 0.09, 0.8)
    return mix(crack, body, thump)


def enemy_shot(rng):
    # A lighter, more distant gun: duller and shorter than the player's rifle.
    crack = shaped(lowpass(noise(rng, frames(0.2)), 3500), 0.001, 0.025, 1.2)
    body = shaped(lowpass(noise(rng, frames(0.5)), 600), 0.003, 0.12, 1.6)
    return mix(crack, body)


def missile_shot(rng):
    # A launch: a whoosh that swells and fades, with a rising hiss.
    count = frames(1.4)
    whoosh = lowpass(noise(rng, count), 1200)
    swell = [s * math.sin(math.pi * min(1.0, i / count)) ** 2 * 2.5 for i, s in enumerate(whoosh)]
    hiss = shaped(noise(rng, count), 0.3, 0.35, 0.25)
    ignition = shaped(tone(110, frames(0.3), sweep=200), 0.002, 0.08, 0.6)
    return mix(swell, hiss, ignition)


def vehicle_explosion(rng):
    # A big blast: a crack, then a long low rumble with debris crackle.
    blast = shaped(noise(rng, frames(0.3)), 0.001, 0.05, 1.0)
    rumble = shaped(lowpass(lowpass(noise(rng, frames(2.5)), 250), 250), 0.01, 0.7, 9.0)
    boom = shaped(tone(45, frames(1.2), sweep=-20), 0.005, 0.35, 0.9)
    crackle = [s if rng.random() < 0.02 else 0.0 for s in shaped(noise(rng, frames(2.0)), 0.2, 0.5, 0.6)]
    return mix(blast, rumble, boom, crackle)


def vehicle_impact(rng):
    # A bullet on metal: inharmonic ringing partials and a click.
    count = frames(0.7)
    ring = mix(*[shaped(tone(f, count), 0.0005, d, g) for f, d, g in
                 ((1230, 0.18, 0.35), (1967, 0.12, 0.25), (3105, 0.08, 0.2), (4520, 0.05, 0.12))])
    click = shaped(noise(rng, frames(0.02)), 0.0005, 0.004, 0.8)
    return mix(ring, click)


def ground_impact(rng):
    # A bullet in the dirt: a soft thud and a spray of earth.
    thud = shaped(tone(90, frames(0.3), sweep=-120), 0.001, 0.05, 0.9)
    dirt = shaped(lowpass(noise(rng, frames(0.45)), 1800), 0.003, 0.09, 1.4)
    return mix(thud, dirt)


def wheel_explosion(rng):
    # A tyre bursting: a sharp pop, then air rushing out.
    pop = shaped(noise(rng, frames(0.1)), 0.0005, 0.015, 1.0)
    low = shaped(tone(120, frames(0.2), sweep=-200), 0.001, 0.04, 0.7)
    air = shaped(lowpass(noise(rng, frames(1.1)), 5000), 0.02, 0.4, 0.35)
    return mix(pop, low, air)


def soldier_impact(rng):
    # A bullet striking a body: a short dull thump.
    thump = shaped(tone(140, frames(0.25), sweep=-250), 0.001, 0.035, 0.9)
    flesh = shaped(lowpass(noise(rng, frames(0.2)), 700), 0.001, 0.03, 1.5)
    return mix(thump, flesh)


def lamp_break(rng):
    # A searchlight shot out: glass shattering into a tinkle, over an electric buzz.
    smash = shaped(noise(rng, frames(0.15)), 0.0005, 0.02, 1.0)
    shards = mix(*[shaped([0.0] * frames(rng.uniform(0.0, 0.25)) + tone(rng.uniform(2500, 6500), frames(0.3)),
                          0.0005, 0.05, 0.25) for _ in range(9)])
    buzz = shaped([math.copysign(1.0, s) for s in tone(100, frames(0.5))], 0.001, 0.12, 0.15)
    return mix(smash, shards, buzz)


def bark(rng, start, pitch):
    """One bark: a short voiced yelp whose pitch falls, roughened by noise."""
    count = frames(0.22)
    voice = tone(pitch, count, sweep=-pitch * 1.6)
    harmonics = tone(pitch * 2.0, count, sweep=-pitch * 3.2)
    grit = lowpass(noise(rng, count), 1500)
    body = [0.7 * v + 0.35 * h + 0.4 * g for v, h, g in zip(voice, harmonics, grit)]
    return [0.0] * frames(start) + shaped(body, 0.01, 0.07, 1.0)


def dog_bark(rng):
    # A guard dog giving the alarm: two quick barks.
    return mix(bark(rng, 0.0, 520), bark(rng, 0.32, 480))


def dog_attack(rng):
    # A dog lunging: a growl that rises into a snarl.
    count = frames(0.9)
    growl = lowpass(noise(rng, count), 400)
    rumble = tone(85, count, sweep=60)
    tremolo = [0.6 + 0.4 * math.sin(2.0 * math.pi * 28.0 * i / RATE) for i in range(count)]
    snarl = [(1.2 * g + 0.5 * r) * t for g, r, t in zip(growl, rumble, tremolo)]
    return mix(shaped(snarl, 0.08, 0.5, 1.0), bark(rng, 0.55, 430))


EFFECTS = {
    "classic-shot": classic_shot,
    "enemy-shot": enemy_shot,
    "missile-shot": missile_shot,
    "vehicle-explosion": vehicle_explosion,
    "vehicle-impact": vehicle_impact,
    "ground-impact": ground_impact,
    "wheel-explosion": wheel_explosion,
    "soldier-impact": soldier_impact,
    "lamp-break": lamp_break,
    "dog-bark": dog_bark,
    "dog-attack": dog_attack,
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak  # every effect normalised to the same peak, below clipping
    data = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "Sounds")
    os.makedirs(folder, exist_ok=True)
    for seed, (name, make) in enumerate(EFFECTS.items()):
        write(os.path.join(folder, name + ".wav"), make(random.Random(1000 + seed)))
    print("wrote %d effects to %s" % (len(EFFECTS), os.path.normpath(folder)))


if __name__ == "__main__":
    main()
