"""build_audio.py RECIPE_FOLDER OUTPUT_FOLDER

Synthesises the recipe NAME of sfx.json, music.json and ambience.json into sfx/NAME.wav, music/NAME.wav and
ambience/NAME.wav.
"""

from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import synthesiser
from build_cache import ContentError, build_outputs, digest, read_json, run

KINDS = {"music": synthesiser.make_loop, "ambience": synthesiser.make_loop, "sfx": synthesiser.make_effect}


def synthesise(where, make, recipe, instruments):
    try:
        return make(recipe, instruments)
    except KeyError as error:
        raise ContentError(f"{where}: {error} is missing") from None
    except (ValueError, IndexError, TypeError) as error:
        raise ContentError(f"{where}: {error}") from None


def build(recipes, output):
    instruments = read_json(recipes / "instruments.json")
    program = Path(synthesiser.__file__).read_text()
    jobs = {}
    for kind, make in KINDS.items():
        path = recipes / f"{kind}.json"
        for name, recipe in read_json(path).items():
            used = [instruments.get(part.get("instrument")) for part in recipe.get("parts", ())]
            arguments = (f"{path}: {name}", make, recipe, instruments)
            jobs[f"{kind}/{name}.wav"] = (digest(program, kind, recipe, used), synthesise, arguments)
    build_outputs(output, jobs, ProcessPoolExecutor)


if __name__ == "__main__":
    run(build)
