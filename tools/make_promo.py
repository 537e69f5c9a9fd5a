#!/usr/bin/env python3
"""Makes the sample promotion folder the demo ads server serves: a manifest, the stamp, one button
picture per app of the maker (night-time art in the game's style, as SVG, one as JPEG) and two
short videos with sound, encoded with the ffmpeg tool.

Usage: make_promo.py OUTPUT_FOLDER
Addresses in the manifest are relative, so the folder serves from any address.
"""
import json
import pathlib
import subprocess
import sys

# The table's order: entry 2 is this game, which the game never shows itself.
APPS = [
    ("mothlantern", "#f2b84b", "moth"),
    ("owlpost", "#8fc4ff", "owl"),
    ("gloomfen", "#b9a6ff", "ghost"),
    ("fogharbour", "#7fd6c2", "boat"),
    ("starpond", "#ffe27a", "star"),
    ("burrowbells", "#f59fb8", "rabbit"),
    ("lullabytrain", "#a8e07b", "train"),
]
# One button is a photograph-like JPEG, to be kept as JPEG; the rest are SVG, kept as PNG data.
JPEG_APP = 3
VIDEOS = [("video_mothlantern.mp4", 0x1b2450, 0x4a2f7a, 392), ("video_owlpost.mp4", 0x10283f, 0x2c5a7a, 330)]

FIGURES = {
    "moth": '<ellipse cx="98" cy="128" rx="40" ry="30" fill="{c}"/><ellipse cx="158" cy="128" rx="40" ry="30" '
            'fill="{c}"/><rect x="120" y="100" width="16" height="70" rx="8" fill="#3b2f5c"/>',
    "owl": '<ellipse cx="128" cy="140" rx="52" ry="60" fill="{c}"/><circle cx="108" cy="124" r="16" fill="#fff"/>'
           '<circle cx="148" cy="124" r="16" fill="#fff"/><circle cx="108" cy="124" r="7" fill="#222"/>'
           '<circle cx="148" cy="124" r="7" fill="#222"/><path d="M120 146 L128 160 L136 146 Z" fill="#f2a33a"/>',
    "ghost": '<path d="M78 190 L78 120 A50 50 0 0 1 178 120 L178 190 L160 176 L144 190 L128 176 L112 190 L96 176 Z" '
             'fill="{c}"/><circle cx="110" cy="124" r="9" fill="#2a2350"/><circle cx="146" cy="124" r="9" '
             'fill="#2a2350"/>',
    "boat": '<path d="M64 160 L192 160 L170 192 L86 192 Z" fill="{c}"/><rect x="124" y="84" width="8" height="76" '
            'fill="#e8e1cc"/><path d="M132 88 L176 150 L132 150 Z" fill="#fff3c4"/>',
    "star": '<path d="M128 70 L144 114 L190 114 L152 140 L166 186 L128 158 L90 186 L104 140 L66 114 L112 114 Z" '
            'fill="{c}"/>',
    "rabbit": '<ellipse cx="128" cy="156" rx="46" ry="38" fill="{c}"/><ellipse cx="108" cy="96" rx="12" ry="34" '
              'fill="{c}"/><ellipse cx="148" cy="96" rx="12" ry="34" fill="{c}"/><circle cx="114" cy="150" r="6" '
              'fill="#2a2350"/><circle cx="142" cy="150" r="6" fill="#2a2350"/>',
    "train": '<rect x="70" y="120" width="116" height="54" rx="10" fill="{c}"/><rect x="150" y="96" width="30" '
             'height="30" fill="{c}"/><circle cx="96" cy="180" r="14" fill="#3b2f5c"/><circle cx="160" cy="180" '
             'r="14" fill="#3b2f5c"/>',
}


def button_svg(colour, figure):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#16183d"/><stop offset="1" stop-color="#3a2d6b"/></linearGradient></defs>
<rect x="6" y="6" width="244" height="244" rx="44" fill="url(#sky)" stroke="{colour}" stroke-width="8"/>
<circle cx="196" cy="62" r="22" fill="#fff3c4"/><circle cx="206" cy="56" r="20" fill="#1b1c45"/>
<circle cx="52" cy="54" r="3" fill="#fff3c4"/><circle cx="80" cy="36" r="2" fill="#fff3c4"/>
<circle cx="44" cy="96" r="2" fill="#fff3c4"/>
<path d="M6 206 Q64 180 128 204 T250 200 L250 206 A44 44 0 0 1 206 250 L50 250 A44 44 0 0 1 6 206 Z" fill="#241f4e"/>
{FIGURES[figure].format(c=colour)}
</svg>
"""


STAMP = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
<circle cx="100" cy="100" r="92" fill="#2c2466" stroke="#ffd35c" stroke-width="10"/>
<circle cx="100" cy="100" r="70" fill="#3d3388"/>
<rect x="52" y="56" width="40" height="40" rx="10" fill="#f2b84b"/><rect x="108" y="56" width="40" height="40"
 rx="10" fill="#8fc4ff"/><rect x="52" y="108" width="40" height="40" rx="10" fill="#7fd6c2"/>
<rect x="108" y="108" width="40" height="40" rx="10" fill="#f59fb8"/>
<path d="M150 30 L158 46 L176 48 L162 60 L166 78 L150 68 L134 78 L138 60 L124 48 L142 46 Z" fill="#ffe27a"/>
</svg>
"""


def ffmpeg(*arguments):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *arguments], check=True)


def video(path, top, bottom, tone):
    sky = f"gradients=s=640x360:r=30:c0=0x{top:06x}:c1=0x{bottom:06x}:x0=0:y0=0:x1=0:y1=360:speed=0.02:d=3"
    # A moon drifting over the night and a little ghost floating the other way.
    scene = ("[0][1]overlay=x='60+t*160':y='70+20*sin(t*3)'[moon];"
             "[moon][2]overlay=x='500-t*90':y='240+10*sin(t*5)',format=yuv420p[v]")
    ffmpeg("-f", "lavfi", "-i", sky, "-f", "lavfi", "-i", "color=c=0xfff3c4:s=70x70:r=30:d=3",
           "-f", "lavfi", "-i", "color=c=0xb9a6ff:s=90x60:r=30:d=3",
           "-f", "lavfi", "-i", f"sine=frequency={tone}:sample_rate=44100:duration=3",
           "-filter_complex", scene, "-map", "[v]", "-map", "3:a", "-af", "volume=0.3", "-t", "3",
           "-c:v", "libx264", "-preset", "veryfast", "-crf", "30",
           "-c:a", "aac", "-b:a", "64k", "-movflags", "+faststart", str(path))


def telescope(path):
    """What the bonus level's telescope shows: the moon, close, with a ghost drifting past it. No
    sound, a loop of four seconds; the level fetches it from beside its bundle."""
    moon = "lt(hypot(X-150,Y-120),70)"
    crater = "lt(hypot(X-125,Y-100),14)+lt(hypot(X-175,Y-140),10)+lt(hypot(X-140,Y-160),8)"
    ghost = "lt(hypot(X-(T*80-40),Y-(190+12*sin(T*4))),22)"
    def channel(sky, lunar, shade, spirit):
        return (f"if({ghost},{spirit},if({moon},if({crater},{shade},{lunar}),"
                f"{sky}+150*lt(mod(X*X*7+Y*Y*13+X*Y*3,509),2)))")
    ffmpeg("-f", "lavfi", "-i", "color=c=black:s=256x256:r=15:d=4",
           "-vf", "format=rgb24,geq=r='" + channel(18, 240, 205, 185) + "':g='" + channel(22, 232, 196, 166) +
           "':b='" + channel(64, 196, 170, 255) + "',format=yuv420p",
           "-t", "4", "-an", "-c:v", "libx264", "-preset", "veryfast", "-crf", "30",
           "-movflags", "+faststart", str(path))


def jpeg(path, colour):
    ffmpeg("-f", "lavfi", "-i", f"gradients=s=256x256:c0=0x16183d:c1=0x{colour[1:]}:x0=0:y0=0:x1=256:y1=256:d=1",
           "-frames:v", "1", "-q:v", "4", str(path))


def main():
    out = pathlib.Path(sys.argv[1])
    (out / "buttons").mkdir(parents=True, exist_ok=True)
    (out / "videos").mkdir(parents=True, exist_ok=True)
    (out / "stamp.svg").write_text(STAMP)
    buttons = []
    for index, (name, colour, figure) in enumerate(APPS):
        if index == JPEG_APP:
            image = f"buttons/{name}.jpg"
            jpeg(out / image, colour)
        else:
            image = f"buttons/{name}.svg"
            (out / image).write_text(button_svg(colour, figure))
        buttons.append({"image": image,
                        "googleLink": f"https://play.google.com/store/apps/details?id=com.tamboro.{name}",
                        "appleLink": f"https://apps.apple.com/app/com.tamboro.{name}",
                        "amazonLink": f"https://www.amazon.com/gp/mas/dl/android?p=com.tamboro.{name}"})
    videos = []
    for name, top, bottom, tone in VIDEOS:
        video(out / "videos" / name, top, bottom, tone)
        videos.append("videos/" + name)
    (out / "bundles").mkdir(exist_ok=True)
    telescope(out / "bundles" / "telescope.mp4")
    manifest = {"stamp": "stamp.svg", "buttons": buttons, "videos": videos}
    (out / "manifest.json").write_text(json.dumps(manifest, indent=2) + "\n")


if __name__ == "__main__":
    main()
