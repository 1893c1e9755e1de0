#!/usr/bin/env bash
# The training run of the profile-guided release build: an instrumented sprucer spruces the
# training corpus (scripts/pgo-corpus/: ordinary modules, classes and forms) with the
# default options, with the example project's profile, with nearly every option on and
# with spelling checked (misspelt words are only reported without a terminal), then
# checks the example project, so that the compiler learns which ways the usual sprucing
# takes. The golden cases are left out on purpose: they are edge cases, and code laid out
# for them runs slower on ordinary code. Nothing is saved: every run writes to standard
# output or only checks.
#   scripts/pgo-train.sh SPRUCER
set -euo pipefail

sprucer=$(realpath "$1")
bin=$(dirname "$sprucer") # the program directory, with the comment-block definitions
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/default.ini"

busy=(
  --set Indentation.AsIs=No --set Indentation.Declarations=Yes
  --set Indentation.BaseLines=Yes --set Indentation.CaseStructure=2
  --set Indentation.IfStructure=1
  --set General.OptionExplicit=Yes --set General.AlignAs=Yes --set General.NextVariable=Yes
  --set General.SplitDeclarations=Yes --set General.SplitConsts=Yes
  --set General.SplitIfs=Yes --set General.SplitLabels=Yes --set General.SplitMultiLines=Yes
  --set General.InsertContinuations=Yes --set General.KillNumericLabels=Yes
  --set General.InsertLogging=Yes
  --set WhiteSpace.Change=2 --set WhiteSpace.BeforeStart=Yes --set WhiteSpace.AfterStart=Yes
  --set WhiteSpace.BeforeEnd=Yes --set WhiteSpace.AfterEnd=Yes
  --set Comments.StandAlone=1 --set Comments.InLine=1
  --set CommentBlocks.Where=1 --set CommentBlocks.Module=Yes --set CommentBlocks.UDP=Yes
  --set CommentBlocks.Event=Yes
  --set "CommentBlocks.ModuleFile=$bin/CMTMOD.DEF" --set "CommentBlocks.UDPFile=$bin/CMTUDP.DEF"
  --set "CommentBlocks.EventFile=$bin/CMTEVT.DEF"
)

spell=(--set Spell.Enabled=Yes --set Spell.Comments=Yes --set Spell.CodeLiterals=Yes
  --set Spell.FormLiterals=Yes)

runs=0
failed=0
train() {
  runs=$((runs + 1))
  if ! "$sprucer" "$@" >/dev/null 2>"$work/stderr" </dev/null; then
    failed=$((failed + 1))
    echo "pgo-train: not spruced: $* ($(head -n 1 "$work/stderr"))" >&2
  fi
}
shopt -s nullglob
for input in scripts/pgo-corpus/*.BAS scripts/pgo-corpus/*.CLS scripts/pgo-corpus/*.FRM; do
  train --profile "$work/default.ini" --stdout "$input"
  train --profile examples/sprucer.ini --stdout --runlog "$work/run.log" "$input"
  train --profile "$work/default.ini" "${busy[@]}" --stdout --runlog "$work/run.log" "$input"
  train --profile examples/sprucer.ini "${spell[@]}" --stdout "$input"
done
# A project's files, as the batch command takes them (exit 1: some would change).
"$sprucer" --profile examples/sprucer.ini --check --quiet examples/INVOICES.VBP \
  >/dev/null 2>&1 </dev/null || true
if [ "$runs" -lt 10 ]; then
  echo "pgo-train: the training corpus is missing (scripts/pgo-corpus/)" >&2
  exit 1
fi
echo "pgo-train: $runs runs, $failed not spruced"
