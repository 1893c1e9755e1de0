/*
 * Writes a random but repeatable Visual Basic module as one string. GenerateStressModule puts down
 * a fixed declaration part and then the procedures, and Body fills each of them, calling itself
 * for nested blocks. All choices are drawn from the one generator inside Writer, so adding,
 * removing or reordering a draw changes the text from that point on, even with the same seed.
 */
#include "engine/stress_module.h"

#include <random>
#include <string>
#include <vector>

namespace sprucer::testing {

namespace {

// Holds the text together with the generator, since Line makes a draw of its own to choose between
// tab and blanks.
class Writer {
public:
    explicit Writer(unsigned randomSeed) : random_(randomSeed) {}

    void Line(int level, const std::string& text) {
        // Now and then indent with a tab, as old code often is.
        if (level > 0 && Chance(8)) {
            text_ += "\t" + std::string(static_cast<std::size_t>((level - 1) * 4), ' ');
        } else {
            text_ += std::string(static_cast<std::size_t>(level * 4), ' ');
        }
        text_ += text + "\r\n";
    }
    void Blank() { text_ += "\r\n"; }
    // True one time in oneIn on average. Here and in Pick the argument must be at least 1, or the
    // distribution's range is invalid.
    bool Chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::string Text() const { return text_; }

private:
    std::mt19937 random_;
    std::string text_;
};

// Level is the indentation and depth the nesting; Case bodies raise the first by two and the
// second by one. The label count is passed by reference so that nested calls continue the same
// numbering.
void Body(Writer& w, int level, int depth, int& label) {
    const int statements = 3 + w.Pick(4);
    for (int s = 0; s < statements; ++s) {
        // From depth 3 on, only the six cases without a nested body can be drawn, which ends the
        // recursion. Above that, 11 is the one value that reaches the default case.
        switch (w.Pick(depth > 2 ? 6 : 12)) {
        case 0:
            w.Line(level, "x = x + 1 ' count it");
            break;
        case 1:
            w.Line(level, "' a comment line about the next statement");
            w.Line(level, "total = total + Len(name$)");
            break;
        case 2:
            w.Line(level, "a = 1: b = 2: c = a + b");
            break;
        case 3:
            w.Line(level, "MsgBox \"Value: \" & CStr(x), _");
            w.Line(level + 2, "48, \"Title\"");
            break;
        case 4:
            w.Line(level, "If x > 10 Then x = 0 Else x = x + 1");
            break;
        case 5:
            w.Line(level, "Debug.Print \"a:b\"; x");
            break;
        case 6:
            w.Line(level, "If x = " + std::to_string(s) + " Then");
            Body(w, level + 1, depth + 1, label);
            if (w.Chance(2)) {
                w.Line(level, "ElseIf x > 100 Then");
                Body(w, level + 1, depth + 1, label);
                w.Line(level, "Else");
                Body(w, level + 1, depth + 1, label);
            }
            w.Line(level, "End If");
            break;
        case 7:
            w.Line(level, "For i = 1 To 10");
            Body(w, level + 1, depth + 1, label);
            w.Line(level, "Next i");
            break;
        case 8:
            w.Line(level, "Select Case x");
            w.Line(level + 1, "Case 1, 2");
            Body(w, level + 2, depth + 1, label);
            w.Line(level + 1, "Case Else");
            w.Line(level + 2, "x = 0");
            w.Line(level, "End Select");
            break;
        case 9:
            w.Line(level, "Do While x < 5");
            Body(w, level + 1, depth + 1, label);
            w.Line(level, "Loop");
            break;
        case 10:
            w.Line(level, "While x > 0");
            w.Line(level + 1, "x = x - 1");
            w.Line(level, "Wend");
            break;
        default:
            // Counted up before use, so each label has its own number and the GoTo below refers to
            // the label just written.
            ++label;
            w.Line(0, "Retry" + std::to_string(label) + ":");
            w.Line(level, "If x < 0 Then GoTo Retry" + std::to_string(label));
            break;
        }
        if (w.Chance(6)) {
            w.Blank();
        }
    }
}

} // namespace

std::string GenerateStressModule(int procedures, unsigned randomSeed) {
    Writer w(randomSeed);
    w.Line(0, "Attribute VB_Name = \"Stress\"");
    w.Line(0, "' Generated module");
    w.Line(0, "Option Explicit");
    w.Line(0, "Dim x As Integer, total As Long");
    w.Line(0, "Dim a, b, c");
    w.Line(0, "Private Const LIMIT = 10, STEP_SIZE = 2");
    w.Line(0, "Private Type Pair");
    w.Line(1, "Left As Integer");
    w.Line(1, "Right As Integer ' the other one");
    w.Line(0, "End Type");
    w.Blank();
    // Declared outside the loop, so label numbers run on through the module instead of starting
    // again in each procedure.
    int label = 0;
    for (int p = 0; p < procedures; ++p) {
        const std::string name = "Proc" + std::to_string(p);
        // Kept until the end of the procedure, where it decides between End Function and End Sub.
        const int kind = w.Pick(3);
        if (kind == 0) {
            w.Line(0, "Private Sub " + name + "(ByVal n As Integer)");
        } else if (kind == 1) {
            w.Line(0, "Public Function " + name + "(n As Integer, _");
            w.Line(0, "                 s As String) As Integer");
        } else {
            w.Line(0, "Sub " + name + " ()");
        }
        w.Line(1, "Dim i As Integer, name$");
        Body(w, 1, 0, label);
        if (w.Chance(3)) {
            // The same number may appear in several procedures, as Visual Basic keeps line numbers
            // local to a procedure. It is written at most once in each.
            w.Line(0, "100 x = 0");
            w.Line(1, "If x Then GoTo 100");
        }
        w.Line(0, kind == 1 ? "End Function" : "End Sub");
        w.Blank();
    }
    return w.Text();
}

} // namespace sprucer::testing
