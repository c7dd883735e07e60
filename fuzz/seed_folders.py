"""What the seed scripts under fuzz/<group>/ share: a target's corpus folder,
made anew."""
import os
import shutil

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def fresh(name):
    folder = os.path.join(CORPUS, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder
