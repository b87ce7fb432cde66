"""The task panel's own pictures: the task box (closed, and open with a gift showing when a task is finished), the
light that blinks round it, the game-bean coin of the task list, and the gold spark of the finished-task burst.

The box is a red lacquer chest with a gold band, drawn at 88 points so that it reads beside the table's round
side buttons; the spark is a soft four-pointed star that the particle files tint and scale.
"""

from .svg import GOLD, IVORY, RED, TITLE_FONT, Picture, radial, shadow

BOX = 88
GOLD_DARK = "#9a6c1c"


def _chest(open_lid: bool) -> str:
    lacquer = radial("taskChestLacquer", [(0, "#e0574b"), (0.6, RED), (1, "#6e1216")], cx=0.35, cy=0.3, r=0.8)
    drop = shadow("taskChestShadow", 1.8, 2.5, 0.4)
    body = (f'<rect x="14" y="38" width="60" height="38" rx="6" fill="{lacquer}" stroke="{GOLD_DARK}" '
            f'stroke-width="2"/>'
            f'<rect x="14" y="50" width="60" height="7" fill="{GOLD}"/>'
            f'<rect x="38" y="46" width="12" height="16" rx="2" fill="{GOLD}" stroke="{GOLD_DARK}"/>')
    if open_lid:
        lid = (f'<path d="M12 36 L20 14 L70 8 L76 32 Z" fill="{lacquer}" stroke="{GOLD_DARK}" stroke-width="2"/>'
               f'<circle cx="44" cy="34" r="9" fill="{GOLD}" stroke="{IVORY}" stroke-width="2"/>')
    else:
        lid = (f'<rect x="10" y="24" width="68" height="16" rx="6" fill="{lacquer}" stroke="{GOLD_DARK}" '
               f'stroke-width="2"/>')
    label = (f'<text x="44" y="74" font-family="{TITLE_FONT}" font-size="15" fill="{IVORY}" '
             f'text-anchor="middle">任务</text>')
    return f'<g filter="{drop}">{body}{lid}</g>{label}'


def _light() -> str:
    glow = radial("taskLightGlow", [(0, GOLD), (0.55, GOLD), (1, GOLD)], opacity=[0.0, 0.55, 0.0])
    return f'<circle cx="{BOX / 2}" cy="{BOX / 2}" r="{BOX / 2}" fill="{glow}"/>'


def _bean() -> str:
    coin = radial("taskBeanCoin", [(0, "#fff3c4"), (0.6, GOLD), (1, GOLD_DARK)], cx=0.35, cy=0.3, r=0.8)
    return (f'<circle cx="20" cy="20" r="17" fill="{coin}" stroke="{GOLD_DARK}" stroke-width="1.5"/>'
            f'<text x="20" y="27" font-family="{TITLE_FONT}" font-size="19" fill="{RED}" text-anchor="middle">豆</text>')


def _spark() -> str:
    glow = radial("taskSparkGlow", [(0, "#ffffff"), (0.4, "#fff3c4"), (1, GOLD)], opacity=[1, 0.8, 0])
    return (f'<circle cx="16" cy="16" r="16" fill="{glow}"/>'
            '<path d="M16 1 L18.5 13.5 L31 16 L18.5 18.5 L16 31 L13.5 18.5 L1 16 L13.5 13.5 Z" fill="#ffffff"/>')


def pictures() -> list[Picture]:
    return [
        Picture("Game/Task/task_box_off.png", BOX, BOX, _chest(False)),
        Picture("Game/Task/task_box_on.png", BOX, BOX, _chest(True)),
        Picture("Game/Task/task_light.png", BOX, BOX, _light()),
        Picture("Game/Task/task_bean.png", 40, 40, _bean()),
        Picture("Game/zhixue_spark.png", 32, 32, _spark()),
    ]
