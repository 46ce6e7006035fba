"""Poses and gait cycles of the human figure (angles as rig.py describes them)."""
import math

from rig import mix

STAND = {}

# Rifle held across the body, muzzle low and ahead: the right fist at the grip, the left
# hand under the handguard.
LOW_READY = {
    "ArmRight": (-20, 0, 10), "ForearmRight": (-50, 0, 30), "HandRight": (0, 0, 0),
    "ArmLeft": (-35, 0, -15), "ForearmLeft": (-55, 0, -35), "HandLeft": (0, 0, 0),
}

# Rifle at the shoulder, sights at the eye.
SHOULDERED = {
    "ArmRight": (-75, 0, 35), "ForearmRight": (-30, 0, 45), "HandRight": (0, 0, 0),
    "ArmLeft": (-80, 0, -15), "ForearmLeft": (-25, 0, -40),
    "Chest": (4, 0, 0), "Head": (4, 0, 0),
}


def legs(phase, thigh, knee_swing, knee_stance, bob, lean=0.0):
    """One moment of a walk or run: `phase` 0..1 through the stride (0: left heel strikes)."""
    def leg(p):
        # Thigh swings forward (negative) at the strike, back at push-off.
        t = -thigh * math.cos(2 * math.pi * p)
        # The knee folds most while the foot passes under the body (swing), a little in stance.
        swing = max(0.0, math.sin(2 * math.pi * (p - 0.5)))
        k = knee_stance + knee_swing * swing
        foot = -0.5 * (t + k) if p < 0.5 else -0.3 * t
        return t, k, foot
    lt, lk, lf = leg(phase)
    rt, rk, rf = leg((phase + 0.5) % 1.0)
    down = -bob * abs(math.cos(2 * math.pi * phase))
    return {
        "LegLeft": (lt, 0, 0), "ShinLeft": (lk, 0, 0), "FootLeft": (lf, 0, 0),
        "LegRight": (rt, 0, 0), "ShinRight": (rk, 0, 0), "FootRight": (rf, 0, 0),
        "Hips": (lean, 0, 6 * math.sin(2 * math.pi * phase)),
        "Chest": (0, 0, -9 * math.sin(2 * math.pi * phase)),
        "Root": (0, 0, down),
    }


def cycle(length, steps, pose_at):
    """Keys for a looping clip: `steps` evenly spaced samples of `pose_at(phase)`."""
    return [(length * i / steps, pose_at(i / steps)) for i in range(steps)]


def breathing(length, base, amount=2.0):
    return [(0.0, base), (length / 2, mix(base, {"Chest": (-amount, 0, 0), "Head": (amount, 0, 0),
                                               "ArmRight": (amount / 2, 0, 0)}))]


def fall_forward(length, hold):
    """Knees give, the body folds and drops face down; `hold` is the upper body's pose as it is hit."""
    return [
        (0.0, hold),
        (0.2 * length, mix(hold, {"Chest": (-12, 0, 8), "Head": (-15, 0, 0), "Root": (0, 0.04, -0.02)})),
        (0.45 * length, {"Hips": (25, 0, 5), "Chest": (15, 0, 0), "Head": (-10, 0, 0),
                         "LegLeft": (-60, 0, 0), "ShinLeft": (110, 0, 0), "FootLeft": (-20, 0, 0),
                         "LegRight": (-45, 0, 0), "ShinRight": (95, 0, 0),
                         "ArmLeft": (-20, -20, 0), "ArmRight": (-30, 20, 0), "ForearmRight": (-30, 0, 0),
                         "Root": (0, -0.1, -0.45)}),
        (0.75 * length, {"Hips": (70, 0, 8), "Chest": (12, 0, 0), "Head": (-25, 0, 0),
                         "LegLeft": (-40, 0, 0), "ShinLeft": (60, 0, 0), "LegRight": (-30, 0, 0),
                         "ShinRight": (50, 0, 0), "ArmLeft": (-90, -20, 0), "ArmRight": (-100, 20, 0),
                         "Root": (0, -0.45, -0.72)}),
        (0.9 * length, {"Hips": (92, 0, 10), "Chest": (0, 0, 0), "Head": (-30, 0, 20),
                        "LegLeft": (-5, 0, 0), "ShinLeft": (10, 0, 0), "FootLeft": (60, 0, 0),
                        "LegRight": (0, 0, 0), "ShinRight": (15, 0, 0), "FootRight": (60, 0, 0),
                        "ArmLeft": (-20, -55, 0), "ForearmLeft": (0, -15, 0),
                        "ArmRight": (-10, 45, 0), "ForearmRight": (0, 25, 0),
                        "Root": (0, -0.6, -0.84)}),
        (length, {"Hips": (90, 0, 10), "Chest": (0, 0, 0), "Head": (-32, 0, 25),
                  "LegLeft": (-5, 0, 0), "ShinLeft": (6, 0, 0), "FootLeft": (75, 0, 0),
                  "LegRight": (0, 0, 0), "ShinRight": (10, 0, 0), "FootRight": (75, 0, 0),
                  "ArmLeft": (-8, -60, 0), "ForearmLeft": (0, -20, 0),
                  "ArmRight": (-5, 50, 0), "ForearmRight": (0, 30, 0),
                  "Root": (0, -0.62, -0.83)}),
    ]
