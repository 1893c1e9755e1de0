#!/usr/bin/env python3
"""Runs two builds of the sprucer command line on the same random option sets and inputs and
reports every case where output, exit status or run log (date and time aside) differ.

A change meant only to make the engine faster must show no difference:

    scripts/compare_builds.py OLD/bin/sprucer NEW/bin/sprucer [--runs N] [--yes] [GLOB ...]

Without GLOB it takes the golden inputs under tests/golden. --yes answers the engine's
questions with Yes (so files that look binary are spruced too).
"""
import argparse
import concurrent.futures
import glob
import os
import random
import re
import subprocess
import sys
import tempfile

OPTIONS = {
    'Indentation.AsIs': ['Yes', 'No'], 'Indentation.CodeLine': ['0', '1'],
    'Indentation.Declarations': ['Yes', 'No'], 'Indentation.BaseLines': ['Yes', 'No'],
    'Indentation.CaseStructure': ['0', '1', '2'], 'Indentation.IfStructure': ['0', '1'],
    'Indentation.IndentAmount': ['0', '2', '4'], 'Program.TabWidth': ['-1', '0', '4', '8'],
    'Comments.StandAlone': ['0', '1', '2', '3', '4'], 'Comments.StandAloneColumn': ['0', '1', '4', '20'],
    'Comments.InLine': ['0', '1', '2', '99'], 'Comments.InLineColumn': ['0', '20', '40', '80'],
    'Comments.InLineRight': ['Yes', 'No'], 'Comments.InLineNext': ['Yes', 'No'],
    'WhiteSpace.Change': ['0', '1', '2'], 'WhiteSpace.BeforeStart': ['Yes', 'No'],
    'WhiteSpace.AfterStart': ['Yes', 'No'], 'WhiteSpace.BeforeEnd': ['Yes', 'No'],
    'WhiteSpace.AfterEnd': ['Yes', 'No'], 'General.SplitMultiLines': ['Yes', 'No'],
    'General.SplitIfs': ['Yes', 'No'], 'General.SplitLabels': ['Yes', 'No'],
    'General.SplitDeclarations': ['Yes', 'No'], 'General.SplitConsts': ['Yes', 'No'],
    'General.AlignAs': ['Yes', 'No'], 'General.AlignAsColumn': ['0', '20', '40'],
    'General.NextVariable': ['Yes', 'No'], 'General.KillNumericLabels': ['Yes', 'No'],
    'General.Continuations': ['0', '1'], 'General.InsertContinuations': ['Yes', 'No'],
    'General.ContinuationColumn': ['30', '50', '72'], 'General.OptionExplicit': ['Yes', 'No'],
    'Dialect.Default': ['3', '4'],
}
CLOCK_LINES = re.compile(rb'Sprucer (Date|Time): [^\r\n]*')


def run(binary, source, args, workdir, tag, yes):
    log = os.path.join(workdir, tag + '.log')
    command = [binary] + (['--yes'] if yes else []) + ['--profile', os.path.join(workdir, 'empty.ini')]
    result = subprocess.run(command + args + ['--stdout', '--runlog', log, source],
                            capture_output=True, timeout=120)
    try:
        with open(log, 'rb') as f:
            runlog = CLOCK_LINES.sub(b'', f.read())
    except OSError:
        runlog = b''
    return result.returncode, result.stdout, runlog


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('old')
    parser.add_argument('new')
    parser.add_argument('globs', nargs='*')
    parser.add_argument('--runs', type=int, default=500)
    parser.add_argument('--yes', action='store_true')
    parser.add_argument('--round', type=int, default=1,
                        help='another number gives other option sets')
    options = parser.parse_intermixed_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    patterns = options.globs or [os.path.join(root, 'tests', 'golden', '*', '*', 'input.*')]
    sources = sorted(f for p in patterns for f in glob.glob(p) if os.path.isfile(f))
    if not sources:
        sys.exit('no input files')
    with tempfile.TemporaryDirectory() as workdir:
        open(os.path.join(workdir, 'empty.ini'), 'w').close()

        def case(i):
            rnd = random.Random(options.round * 1000003 + i)
            source = rnd.choice(sources)
            args = []
            for key, values in OPTIONS.items():
                if rnd.random() < 0.35:
                    args += ['--set', key + '=' + rnd.choice(values)]
            old = run(options.old, source, args, workdir, 'old%d' % i, options.yes)
            new = run(options.new, source, args, workdir, 'new%d' % i, options.yes)
            return None if old == new else (source, ' '.join(args), old[0], new[0])

        differences = 0
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
            for found in pool.map(case, range(options.runs)):
                if found:
                    differences += 1
                    print('DIFFERENT: %s with %s (exit %d / %d)' % found)
    print('%d runs over %d files, %d different' % (options.runs, len(sources), differences))
    sys.exit(1 if differences else 0)


if __name__ == '__main__':
    main()
