/*
 * Sets a table of keys and their descriptions, in one of three scripts, as large as a pane allows,
 * and draws it. layoutHelp goes through text sizes from the largest down and through column
 * counts; measuresAt works out the widths for each pair and flow places the groups of rows. flow
 * runs first as a trial that places nothing, then again with the same measures to fill the
 * HelpLayout. drawHelp only paints those pieces, so it needs the height they were laid out for and
 * a new layout whenever the pane's size or the script changes.
 */
#include "lab/stateful/labHelp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lab/pure/keyCodes.h"
#include "lab/pure/pageLayout.h"
#include "lab/stateful/pagePane.h"
#include "platform/glHeaders.h"

namespace {

constexpr int largestSize = 40;  // pixels: a projector's full screen reads from the back
// Also the size of the last resort, where no column is wide enough at any size.
constexpr int smallestSize = 6;
constexpr int mostColumns = 4;

// Indexed by the Script value as a number, as are the texts of helpRows, so the order of the three
// must follow that enum: Cyrillic, Latin transliteration, English.
const char* const helpTitle[3] = {
    "Клавиши лаборатории (закрыть: h, ?, F1 или Esc)",
    "Klavishi laboratorii (zakryt': h, ?, F1 ili Esc)",
    "The lab's keys (close: h, ?, F1 or Escape)",
};

// GLUT numbers its special keys apart from characters, and the numbers overlap: GLUT_KEY_LEFT is
// 100, and so is 'd'. They go through specialKeyCode before they stand in one list with
// characters.
constexpr int up = specialKeyCode(GLUT_KEY_UP), down = specialKeyCode(GLUT_KEY_DOWN),
              left = specialKeyCode(GLUT_KEY_LEFT), right = specialKeyCode(GLUT_KEY_RIGHT);

}  // namespace

// Each row holds its key labels, its descriptions and the codes of its keys. A row with empty
// labels is a heading and begins a group that runs to the next such row, so the table must begin
// with a heading and a new row belongs under the right one. Rows for the mouse or for typed values
// have no codes. The layout reads only the labels and descriptions.
const HelpRow helpRows[] = {
    {{}, {"Кадры и сцена", "Kadry i stsena", "Frames and the scene"}, {}},
    {{"Пробел", "Probel", "Space"}, {"пауза и ход", "pauza i khod", "pause and run"}, {' '}},
    {{"n", "n", "n"},
     {"следующий кадр (на паузе)", "sleduyushchiy kadr (na pauze)", "the next frame (paused)"},
     {'n'}},
    {{"b", "b", "b"},
     {"предыдущий кадр, в точности как был", "predydushchiy kadr, v tochnosti kak byl",
      "the frame before, exactly as it was"},
     {'b'}},
    {{"j", "j", "j"},
     {"к кадру: номер и Enter", "k kadru: nomer i Enter", "to a frame: its number and Enter"},
     {'j'}},
    {{"r", "r", "r"},
     {"сцена с кадра 0, поворот сброшен", "stsena s kadra 0, povorot sbroshen",
      "the scene from frame 0, its turn undone"},
     {'r'}},
    {{"стрелки", "strelki", "arrows"},
     {"повернуть сцену (на странице с выбранной цепочкой — выбрать вызов и аргумент)",
      "povernut' stsenu (na stranitse s vybrannoy tsepochkoy - vybrat' vyzov i argument)",
      "turn the scene (on the page with a chain selected: choose a call and an argument)"},
     {up, down, left, right}},
    {{"правая кнопка", "pravaya knopka", "right button"},
     {"меню сцен", "menyu stsen", "the scenes' menu"},
     {}},
    {{"s", "s", "s"},
     {"снимок кадра в PNG", "snimok kadra v PNG", "the frame saved as a PNG file"},
     {'s'}},

    {{}, {"Панели", "Paneli", "Panes"}, {}},
    {{"m", "m", "m"},
     {"страница матриц: показать, скрыть", "stranitsa matrits: pokazat', skryt'",
      "the page of matrices: show, hide"},
     {'m'}},
    {{"o", "o", "o"},
     {"вид со стороны: показать, скрыть", "vid so storony: pokazat', skryt'",
      "the outside view: show, hide"},
     {'o'}},
    {{"f", "f", "f"},
     {"во весь экран и обратно", "vo ves' ekran i obratno", "full screen and back"},
     {'f'}},
    {{"h, ?, F1", "h, ?, F1", "h, ?, F1"},
     {"эта справка; любая клавиша закрывает её", "eta spravka; lyubaya klavisha zakryvaet eyo",
      "this help; any key closes it"},
     {'h', '?', specialKeyCode(GLUT_KEY_F1)}},

    {{}, {"Страница", "Stranitsa", "The page"}, {}},
    {{"P", "P", "P"},
     {"для класса: только проекция и выбранный объект, крупно",
      "dlya klassa: tol'ko proektsiya i vybrannyy ob'ekt, krupno",
      "for a class: only the projection and the selected object, in large type"},
     {'P'}},
    {{"+ -", "+ -", "+ -"},
     {"текст крупнее, мельче (над видом со стороны — ближе, дальше)",
      "tekst krupnee, mel'che (nad vidom so storony - blizhe, dal'she)",
      "larger, smaller text (over the outside view: nearer, farther)"},
     {'+', '=', '-'}},
    {{"d", "d", "d"},
     {"все цифры float или краткая запись", "vse tsifry float ili kratkaya zapis'",
      "every digit of a float, or the compact form"},
     {'d'}},
    {{"PgUp PgDn, колесо", "PgUp PgDn, koleso", "PgUp PgDn, wheel"},
     {"прокрутка (Shift — вбок, Ctrl — размер)", "prokrutka (Shift - vbok, Ctrl - razmer)",
      "scroll (Shift: across, Ctrl: text size)"},
     {specialKeyCode(GLUT_KEY_PAGE_UP), specialKeyCode(GLUT_KEY_PAGE_DOWN)}},
    {{"p", "p", "p"},
     {"печать страницы: вызовы, которые читает --chain",
      "pechat' stranitsy: vyzovy, kotorye chitaet --chain",
      "print the page: the calls, as --chain reads them"},
     {'p'}},
    {{"Tab, Shift+Tab", "Tab, Shift+Tab", "Tab, Shift+Tab"},
     {"следующий, предыдущий объект и проекция: цепочка по шагам",
      "sleduyushchiy, predydushchiy ob'ekt i proektsiya: tsepochka po shagam",
      "the next, the previous object and the projection: the chain step by step"},
     {'\t'}},
    {{"щелчок", "shchelchok", "click"},
     {"по заголовку — цепочка объекта; по аргументу — выбрать его",
      "po zagolovku - tsepochka ob'ekta; po argumentu - vybrat' ego",
      "on a heading: the object's chain; on an argument: select it"},
     {}},
    {{"Esc", "Esc", "Escape"},
     {"снять выбор", "snyat' vybor", "select nothing"},
     {27}},

    {{}, {"Правка вызовов", "Pravka vyzovov", "Editing the calls"}, {}},
    {{"[ ]", "[ ]", "[ ]"},
     {"аргумент на шаг меньше, больше", "argument na shag men'she, bol'she",
      "the argument a step down, up"},
     {'[', ']'}},
    {{"{ }", "{ }", "{ }"},
     {"на десятую долю шага", "na desyatuyu dolyu shaga", "by a tenth of a step"},
     {'{', '}'}},
    {{"перетаскивание", "peretaskivanie", "drag"},
     {"аргумента — менять его (с Shift — мельче)", "argumenta - menyat' ego (s Shift - mel'che)",
      "an argument: change it (with Shift: finer)"},
     {}},
    {{"цифры, Enter", "tsifry, Enter", "digits, Enter"},
     {"ввести значение и Enter; Enter без цифр — весь вызов сразу: "
      "glOrtho(-100, 100, -100, 100, -200, 200) и Enter",
      "vvesti znachenie i Enter; Enter bez tsifr - ves' vyzov srazu: "
      "glOrtho(-100, 100, -100, 100, -200, 200) i Enter",
      "type a value and Enter; Enter with nothing typed: the whole call at once, "
      "glOrtho(-100, 100, -100, 100, -200, 200) and Enter"},
     {}},
    {{"x", "x", "x"},
     {"обменять вызов со следующим", "obmenyat' vyzov so sleduyushchim",
      "swap the call with the next"},
     {'x'}},
    {{"Delete", "Delete", "Delete"},
     {"выключить вызов, включить снова", "vyklyuchit' vyzov, vklyuchit' snova",
      "switch the call off, and on again"},
     {127}},
    {{"Backspace", "Backspace", "Backspace"},
     {"цепочка объекта или проекция как в уроке", "tsepochka ob'ekta ili proektsiya kak v uroke",
      "the object's chain, or the projection, as in the lesson"},
     {8}},
    {{"R", "R", "R"},
     {"все правки отменить", "vse pravki otmenit'", "undo every edit"},
     {'R'}},
    {{"g", "g", "g"},
     {"контур урока поверх правленого", "kontur uroka poverkh pravlenogo",
      "the lesson's outline over the edited picture"},
     {'g'}},
    {{"c", "c", "c"},
     {"цепочка вызов за вызовом: объект и его оси (x красная, y зелёная, z синяя) там, "
      "куда ставят первые вызовы",
      "tsepochka vyzov za vyzovom: ob'ekt i ego osi (x krasnaya, y zelyonaya, z sinyaya) tam, "
      "kuda stavyat pervye vyzovy",
      "the chain call by call: the object and its axes (x red, y green, z blue) where the "
      "first calls put it"},
     {'c'}},
    {{"C", "C", "C"},
     {"то же само собой, вызов за вызовом", "to zhe samo soboy, vyzov za vyzovom",
      "the same by itself, a call at a time"},
     {'C'}},
    {{"щелчок в окне сцены", "shchelchok v okne stseny", "a click on the scene"},
     {"объект спереди и его точка под указателем — по конвейеру на странице",
      "ob'ekt speredi i ego tochka pod ukazatelem - po konveyeru na stranitse",
      "the object in front and its point under the pointer, through the pipeline on the page"},
     {}},
    {{"e E a i v", "e E a i v", "e E a i v"},
     {"упражнения: следующее, предыдущее, ответ (Enter), подсказка, показать ответ",
      "uprazhneniya: sleduyushchee, predydushchee, otvet (Enter), podskazka, pokazat' otvet",
      "exercises: the next, the one before, answer (Enter), a hint, show the answer"},
     {'e', 'E', 'a', 'i', 'v'}},

    {{}, {"Вид со стороны", "Vid so storony", "The outside view"}, {}},
    {{"перетаскивание", "peretaskivanie", "drag"},
     {"повернуть наблюдателя", "povernut' nablyudatelya", "turn the observer"},
     {}},
    {{"колесо, + -", "koleso, + -", "wheel, + -"},
     {"ближе, дальше", "blizhe, dal'she", "nearer, farther"},
     {}},
    {{"Home", "Home", "Home"},
     {"наблюдатель на прежнем месте", "nablyudatel' na prezhnem meste",
      "the observer back where it began"},
     {specialKeyCode(GLUT_KEY_HOME)}},
    {{"w", "w", "w"},
     {"сцена 7: в мировых координатах или координатах глаза",
      "stsena 7: v mirovykh koordinatakh ili koordinatakh glaza",
      "scene 7: in world space or in the camera's eye space"},
     {'w'}},
};
// Taken from the array itself, so an added row is laid out without a count to change.
const int helpRowCount = int(sizeof helpRows / sizeof helpRows[0]);

namespace {

// The pixel measures of one text size with one number of columns. A columnWidth covers the keys,
// the keyGap and the description together; columnGap lies between columns and is not part of it.
struct Measures {
    int size;
    PageFontMetrics metrics;
    int margin, columnGap, keyGap, groupGap;
    int keyWidth;     // the widest keys of a row
    int columnWidth;  // a column of groups
};

int widthOf(const char* text, int size) {
    // Rounded up, so a text is never taken for narrower than it is and the longest key label can't
    // run into the gap.
    return int(std::ceil(pageTextWidth(text, int(std::strlen(text)), size)));
}

// The lines text wraps to in width, each as its bytes.
std::vector<std::string> wrapped(const char* text, int width, int size) {
    std::vector<std::string> lines;
    const int end = int(std::strlen(text));
    int start = 0;
    while (start < end) {
        // The loop moves on by this length alone, so it relies on fittingLength giving at least
        // one byte even where the width is too small for a character.
        const int length = fittingLength(text, start, end, width, size);
        lines.emplace_back(text + start, size_t(length));
        // Spaces at the break are skipped, so a continued line starts at its first word and not
        // with an indent.
        start += length;
        while (start < end && text[start] == ' ') ++start;
    }
    // An empty text still gives one line, so its row keeps its height and its keys are not
    // overprinted by the next row.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Lays the rows out in columns at the measures; false where they need more
// room than the height gives. Pieces are added where given.
bool flow(int script, const Measures& m, int columns, int height, int top,
          std::vector<HelpPiece>* pieces) {
    const int line = m.metrics.lineHeight;
    // What the keys and their gap leave of a column. The height count and the placing below both
    // wrap to this width, so a group takes up exactly the height that was reserved for it.
    const int whatWidth = m.columnWidth - m.keyWidth - m.keyGap;
    int column = 0, y = top;
    // A failure is only noted and the placing goes on, because the caller may still want the
    // pieces of a layout that doesn't fit.
    bool fits = true;
    for (int first = 0; first < helpRowCount;) {
        int end = first + 1;  // a group: a heading and its rows, kept in one column
        while (end < helpRowCount && helpRows[end].keys[0] != nullptr) ++end;
        // One line for the heading, which is not wrapped, then the wrapped lines of each row. With
        // lines of 20 pixels, a heading over rows of 1 and 2 lines needs 20 + 20 + 40 = 80.
        int groupHeight = line;
        for (int r = first + 1; r < end; ++r)
            groupHeight += line * int(wrapped(helpRows[r].what[script], whatWidth, m.size).size());
        // A group that would pass the bottom margin goes to the top of the next column. At height
        // 600 and margin 10, a group of 80 at y 540 would end at 620, past 590, so it moves. A
        // group already at the top stays, since the next column is no taller.
        if (y > top && y + groupHeight > height - m.margin) {
            ++column;
            y = top;
        }
        // Tested after the move, so it catches both a column too many and a single group taller
        // than a whole column.
        if (column >= columns || y + groupHeight > height - m.margin) fits = false;
        const int x = m.margin + column * (m.columnWidth + m.columnGap);
        if (pieces != nullptr)
            pieces->push_back({HelpPiece::heading, helpRows[first].what[script], x, y});
        int rowY = y + line;
        for (int r = first + 1; r < end; ++r) {
            // The keys stand on the first line of their description; further lines continue below
            // it in the description's column, leaving the space under the keys empty.
            if (pieces != nullptr) pieces->push_back({HelpPiece::keys, helpRows[r].keys[script], x, rowY});
            for (const std::string& part : wrapped(helpRows[r].what[script], whatWidth, m.size)) {
                if (pieces != nullptr)
                    pieces->push_back({HelpPiece::what, part, x + m.keyWidth + m.keyGap, rowY});
                rowY += line;
            }
        }
        // The gap is added after the fit was tested, so the space below the last group never makes
        // a layout fail.
        y += groupHeight + m.groupGap;
        first = end;
    }
    return fits;
}

// Everything scales with the text size, so the proportions stay the same as the size goes down. At
// size 20 the margin is 10, the gap between columns 30 and the gap after the keys 20.
Measures measuresAt(int script, int size, int width, int columns) {
    Measures m;
    m.size = size;
    m.metrics = pageFontMetrics(size);
    m.margin = std::max(3, size / 2);
    m.columnGap = size * 3 / 2;
    m.keyGap = size;
    m.groupGap = m.metrics.lineHeight / 2;
    // The widest label over all groups, in the chosen script, so descriptions line up in every
    // column. Heading rows are left out: their labels are null and can't be measured.
    m.keyWidth = 0;
    for (int r = 0; r < helpRowCount; ++r)
        if (helpRows[r].keys[0] != nullptr)
            m.keyWidth = std::max(m.keyWidth, widthOf(helpRows[r].keys[script], size));
    // Two margins and the gaps between columns come off first. Width 1000 at size 20 in 2 columns
    // gives (1000 - 20 - 30) / 2 = 475; the division drops any odd pixel, so the columns never
    // exceed the pane.
    m.columnWidth = (width - 2 * m.margin - (columns - 1) * m.columnGap) / columns;
    return m;
}

}  // namespace

// Size counts before columns: every column count is tried at one size before the text gets
// smaller, so a large text in several columns wins over a smaller one in a single column.
void layoutHelp(Script which, int width, int height, HelpLayout& result) {
    const int script = int(which);
    // The result may be used again for another pane size, so the old pieces go first.
    result.pieces.clear();
    for (int size = largestSize; size >= smallestSize; --size) {
        for (int columns = 1; columns <= mostColumns; ++columns) {
            // More columns only get narrower, so once a description is too narrow the search
            // leaves this size for the next. With width 1000, size 20 and keys 140 wide, 2 columns
            // leave 475 - 140 - 20 = 315, above the 240 needed; 3 columns are 306 wide and leave
            // 146, which ends the search at this size.
            const Measures m = measuresAt(script, size, width, columns);
            // A description narrower than a dozen characters reads as a list of words.
            if (m.columnWidth - m.keyWidth - m.keyGap < 12 * size) break;
            const std::vector<std::string> title =
                wrapped(helpTitle[script], width - 2 * m.margin, size);
            // The groups start below the title, which spans the whole width and may wrap. With
            // margin 10, two title lines of 24 and a gap of 12, they start at 70.
            const int top = m.margin + int(title.size()) * m.metrics.lineHeight + m.groupGap;
            // The trial gets null for the pieces, so a size that is turned down leaves nothing
            // behind in the result.
            if (!flow(script, m, columns, height, top, nullptr) && size > smallestSize) continue;
            result.pixelSize = size;
            result.metrics = m.metrics;
            int y = m.margin;
            for (const std::string& part : title) {
                result.pieces.push_back({HelpPiece::title, part, m.margin, y});
                y += m.metrics.lineHeight;
            }
            // The same measures as in the trial, now with the pieces kept; fits tells the caller
            // whether all of them lie inside the pane.
            result.fits = flow(script, m, columns, height, top, &result.pieces);
            return;
        }
    }
    // Too narrow for any column: the least size, one column, cut where it must be.
    const Measures m = measuresAt(script, smallestSize, width, 1);
    // Reached only where even one column was too narrow at every size. No title is placed here, so
    // the groups start at the margin.
    result.pixelSize = smallestSize;
    result.metrics = m.metrics;
    result.fits = false;
    // Its answer is not needed, as fits is already false.
    flow(script, m, 1, height, m.margin, &result.pieces);
}

void drawHelp(const HelpLayout& layout, int width, int height) {
    beginTextPane(width, height, 20, 22, 30);
    // Must be the size the layout was measured at, or the text would no longer match its wrapping
    // and its columns.
    beginPageText(layout.pixelSize);
    // Each piece sets its colour before its text, since GL keeps the last colour set. The height
    // turns its top-down y around: in a pane 600 high, a piece at y 100 with an ascent of 15 has
    // its baseline at 485.
    for (const HelpPiece& piece : layout.pieces) {
        switch (piece.kind) {
            case HelpPiece::title: glColor3ub(255, 255, 255); break;
            case HelpPiece::heading: glColor3ub(140, 200, 255); break;
            case HelpPiece::keys: glColor3ub(255, 214, 90); break;
            case HelpPiece::what: glColor3ub(215, 215, 215); break;
        }
        // GL counts from the bottom; a piece's baseline lies its ascent below its top.
        drawPageText(float(piece.x), float(height - piece.y - layout.metrics.ascent),
                     piece.text.c_str(), int(piece.text.size()));
    }
    endPageText();
}
