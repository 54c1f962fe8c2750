# SPDX-License-Identifier: MIT
"""How the scenario (scenario.py) is run: which launch, with what. Run by
CTest (tests/e2e/CMakeLists.txt) and scripts/portable as

    /usr/bin/python3 -m pytest -x tests/e2e/scenario.py --launch LAUNCH
        --program PROGRAM --layout TABLE [options below]

inside the X session of tests/common/xsession_run.sh. Each launch is one
adapter module; a launch of several phases (Wine: with the window
manager, then in Wine's virtual desktop) runs the whole scenario once per
phase, in that order. -x: a step's failure ends the run, as every later
step starts where the one before left the program.
"""

import os
import sys

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

from layout import Layout  # noqa: E402

# The launches and their phases.
PHASES = {"x11": ["x11"], "bare": ["bare"], "wine": ["window-manager", "virtual-desktop"]}


def pytest_addoption(parser):
    group = parser.getgroup("tintbox")
    group.addoption("--launch", choices=sorted(PHASES), required=True)
    group.addoption("--program", required=True, help="the program to run")
    group.addoption("--layout", required=True, help="the forms' layout table at the run's density")
    group.addoption("--shot", help="the screenshot tool, for a picture of the screen at a failure")
    group.addoption("--test-name", default="e2e", help="names the failure's picture")
    group.addoption("--release", default="trixie", help="bare: the Debian release without Qt")
    group.addoption("--cache-home", help="bare: the machine's cache folder, where scripts/debian keeps "
                    "its chroots (the session's fresh home hides it)")
    group.addoption("--dpi", type=int, help="wine: Windows' density")
    group.addoption("--fonts", choices=("wine", "host"), help="wine: the prefix's fonts")
    group.addoption("--form-test", help="wine: tst_form.exe, which checks the forms' face")
    group.addoption("--wininfo", help="wine: wininfo.exe, the Win32 reader")


def pytest_generate_tests(metafunc):
    if "phase" in metafunc.fixturenames:
        metafunc.parametrize("phase", PHASES[metafunc.config.getoption("launch")], scope="module")


def adapter(phase):
    if phase == "x11":
        from launch_x11 import X11Launch
        return X11Launch
    if phase == "bare":
        from launch_bare import BareLaunch
        return BareLaunch
    from launch_wine import PHASE_LAUNCHES
    return PHASE_LAUNCHES[phase]


@pytest.fixture(scope="module")
def app(request, phase):
    options = request.config.option
    if not os.environ.get("DISPLAY"):
        pytest.exit("no X session: run through tests/common/xsession_run.sh", returncode=1)
    launch = adapter(phase)(options, Layout(options.layout))
    yield launch
    launch.stop()
