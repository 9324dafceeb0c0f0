"""build_audio.py RECIPE_FOLDER OUTPUT_FOLDER

Synthesises the recipe NAME of sfx.json, music.json and ambience.json into sfx/NAME.wav, music/NAME.ogg and
ambience/NAME.ogg. The loops run for a minute or so each, and are kept as Ogg Vorbis at a quality at which what the
encoder leaves out lies some 35 dB below the music; the effects are short, and played at once, and stay WAV.

An encoder takes the ends of a file for silence, and would leave a click where a loop comes round. So the loop is
encoded with its end before its start and its start after its end, and the comments CLIP_START and CLIP_LENGTH say
which frames are the loop itself: those that the game keeps.
"""

import io
import subprocess
import wave
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import synthesiser
from build_cache import ContentError, build_outputs, digest, read_json, run

# The kind, the synthesis and whether it is compressed.
KINDS = {"music": (synthesiser.make_loop, True), "ambience": (synthesiser.make_loop, True),
         "sfx": (synthesiser.make_effect, False)}
# The same stream serial number every time, so that the same recipe always gives the same bytes.
ENCODER = ["oggenc", "--quiet", "--quality", "8", "--serial", "1", "--output", "-"]
# Frames of the loop's other end on either side: more than a long block of the encoder.
WRAP = 4096


def wrapped(wav):
    """The loop with its last frames before it and its first after it, and the encoder's comments that say so."""
    with wave.open(io.BytesIO(wav)) as file:
        params, frames = file.getparams(), file.readframes(file.getnframes())
    size = params.sampwidth * params.nchannels
    wrap = min(WRAP, params.nframes) * size
    data = io.BytesIO()
    with wave.open(data, "wb") as file:
        file.setparams(params)
        file.writeframes(frames[-wrap:] + frames + frames[:wrap])
    return data.getvalue(), [f"CLIP_START={wrap // size}", f"CLIP_LENGTH={params.nframes}"]


def compressed(where, wav):
    padded, comments = wrapped(wav)
    command = ENCODER + [word for comment in comments for word in ("--comment", comment)] + ["-"]
    try:
        return subprocess.run(command, input=padded, capture_output=True, check=True).stdout
    except FileNotFoundError:
        raise ContentError(f"{where}: oggenc is not installed (the package vorbis-tools has it)") from None
    except subprocess.CalledProcessError as error:
        raise ContentError(f"{where}: oggenc failed: {error.stderr.decode(errors='replace').strip()}") from None


def synthesise(where, make, recipe, instruments, compress):
    try:
        wav = make(recipe, instruments)
    except KeyError as error:
        raise ContentError(f"{where}: {error} is missing") from None
    except (ValueError, IndexError, TypeError) as error:
        raise ContentError(f"{where}: {error}") from None
    return compressed(where, wav) if compress else wav


def build(recipes, output):
    instruments = read_json(recipes / "instruments.json")
    program = Path(synthesiser.__file__).read_text()
    jobs = {}
    for kind, (make, compress) in KINDS.items():
        path = recipes / f"{kind}.json"
        for name, recipe in read_json(path).items():
            used = [instruments.get(part.get("instrument")) for part in recipe.get("parts", ())]
            arguments = (f"{path}: {name}", make, recipe, instruments, compress)
            file = f"{kind}/{name}.{'ogg' if compress else 'wav'}"
            jobs[file] = (digest(program, kind, recipe, used, (ENCODER, WRAP) if compress else None), synthesise, arguments)
    build_outputs(output, jobs, ProcessPoolExecutor)


if __name__ == "__main__":
    run(build)
