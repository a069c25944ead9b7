// The lab draws into the canvas. Its options come from the page's address
// (?scene=5&paused=1&lang=en: a flag by 1, any other option by its value);
// what it prints (p) goes into the box below, copyable; the page of matrices
// is also text under the canvas (?text=1, or its button); a refusal or a
// failure to start is said in one line.
var flags = ["paused", "no-matrices", "outside", "no-outside", "reset-progress", "help", "version"];
var options = [];
var refused = null;  // what in the address keeps the lab from starting
var mostPageFrames = 3600;  // a page draws a screenshot's frames at once: a minute of them
// The lab's files: ?exercises=ADDRESS and ?chain=ADDRESS name a file fetched
// from the address (beside the page, say), or "opened": the one last opened
// from the student's disk in this tab. Each is handed to the lab as a file
// of its own name, so that a refusal names it.
var mostFileBytes = { exercises: 1024 * 1024, chain: 1024 * 1024 };  // as the desktop lab reads
var fileKind = { exercises: "exercise file", chain: "chain file" };
var files = [];  // {option, at, name, text}
function fileName(name) {
  return "/" + (name.split("/").pop().replace(/[^\w.-]/g, "_") || "file.txt");
}
var fit = false;  // fit=1: the lab takes the room of its frame or window
var textWanted = false;  // text=1: the page as text under the canvas
var given = [];  // each option once: a second would leave the first unsaid
new URLSearchParams(location.search).forEach(function (value, name) {
  if (given.indexOf(name) >= 0 && refused === null)
    refused = name + " is given twice in the address: once is enough.";
  given.push(name);
  if (name === "fit") {
    if (value !== "1" && refused === null)
      refused = "fit takes 1, the lab fitted to its frame or window, not " + JSON.stringify(value) + ".";
    fit = value === "1";
    return;
  }
  if (name === "offline") return;  // pageStart.js's followOffline, below
  if (name === "text") {
    if (value !== "0" && value !== "1" && refused === null)
      refused = "text takes 1, the page as text under the canvas (or 0, not shown), not " + JSON.stringify(value) + ".";
    textWanted = value === "1";
    return;
  }
  // A NUL would end the option's text early: "5%00" is not 5.
  if ((name + value).indexOf("\0") >= 0 && refused === null)
    refused = "The address holds a NUL character (%00) in " + JSON.stringify(name) + ": the lab does not start.";
  if (name === "frames" && Number(value) > mostPageFrames && refused === null)
    refused = "frames goes up to " + mostPageFrames + " in a page, not " + JSON.stringify(value) + ".";
  if (flags.indexOf(name) >= 0) {
    if (value !== "0" && value !== "1" && refused === null)
      refused = name + " takes 1 (or 0, not set), not " + JSON.stringify(value) + ".";
    if (value === "1") options.push("--" + name);
  } else if (name === "edits") {
    // The edits the lab's own address holds: a chain file's lines, given whole.
    var edits = { option: "chain", at: "edits", name: "/edits.txt", text: value };
    if (value.length > mostFileBytes.chain && refused === null)
      refused = "The edits in the address are larger than 1024 KiB, more than the lab reads.";
    files.push(edits);
    options.push("--chain", edits.name);
  } else if (Object.prototype.hasOwnProperty.call(mostFileBytes, name)) {
    var file = { option: name, at: value, name: fileName(value), text: null };
    files.push(file);
    options.push("--" + name, file.name);
  } else {
    options.push("--" + name, value);
  }
});
Object.keys(mostFileBytes).forEach(function (option) {
  document.getElementById(option + "-file").addEventListener("change", function (event) {
    var chosen = event.target.files[0];
    if (!chosen) return;
    if (chosen.size > mostFileBytes[option]) {
      say(chosen.name + ": larger than 1024 KiB, more than the lab reads");
      return;
    }
    chosen.text().then(function (text) {
      sessionStorage.setItem("matrix-transforms/opened-" + option,
                             JSON.stringify({ name: chosen.name, text: text }));
      var search = new URLSearchParams(location.search);
      search.set(option, "opened");
      location.search = search.toString();
    });
  });
});
// Buttons for the lab's main keys, for a screen with no keyboard: each
// presses its key as the keyboard would (the key in its title).
var english = new URLSearchParams(location.search).get("lang") === "en";
document.documentElement.lang = english ? "en" : "ru";
document.getElementById("hint").textContent = english
  ? "On the picture: Tab the next object, h every key; Escape, then Tab, leaves the picture."
  : "На картинке: Tab — следующий объект, h — все клавиши; Escape, затем Tab — уйти с картинки.";
[[" ", "Пауза", "Pause"], ["b", "◀ Кадр", "◀ Frame"], ["n", "Кадр ▶", "Frame ▶"],
 ["r", "Сначала", "Reset"], ["p", "Печать", "Print"], ["m", "Страница", "Page"],
 ["+", "A+", "A+", "Текст крупнее", "Larger text"], ["-", "A−", "A−", "Текст мельче", "Smaller text"],
 ["o", "Вид со стороны", "Outside view"], ["f", "Во весь экран", "Full screen"],
 ["e", "Упражнение", "Exercise"], ["h", "Клавиши", "Keys"]].forEach(function (row) {
  var button = document.createElement("button");
  button.type = "button";
  button.textContent = english ? row[2] : row[1];
  // A short label is named in words for a screen reader.
  if (row.length > 3) button.setAttribute("aria-label", english ? row[4] : row[3]);
  button.title = (english ? "key " : "клавиша ") + (row[0] === " " ? (english ? "Space" : "пробел") : row[0]);
  button.dataset.key = row[0];
  // Pressed with the pointer, the canvas takes the keys again; by Enter or
  // Space (a click of no clicks), the focus stays on the button.
  button.addEventListener("click", function (event) {
    if (Module._toolkitKey) Module._toolkitKey(row[0].charCodeAt(0), 0, 0);
    if (event.detail > 0) Module.canvas.focus();
  });
  document.getElementById("lab-keys").appendChild(button);
});
// The address follows the lab's state: a button copies it as a link.
var linkButton = document.createElement("button");
linkButton.type = "button";
linkButton.id = "copy-link";
linkButton.textContent = english ? "Copy the link" : "Ссылка";
linkButton.title = english ? "a link to this picture and page" : "ссылка на эту картинку и страницу";
linkButton.addEventListener("click", function (event) {
  // Copied at once, within the click, as every browser allows; else said, to copy by hand.
  var link = location.href;
  var box = document.createElement("textarea");
  box.value = link;
  document.body.appendChild(box);
  box.select();
  var copied = false;
  try { copied = document.execCommand("copy"); } catch (error) { copied = false; }
  box.remove();
  say((copied ? (english ? "Link copied: " : "Ссылка скопирована: ")
              : (english ? "Copy the link: " : "Скопируйте ссылку: ")) + link);
  if (event.detail > 0) Module.canvas.focus();
});
document.getElementById("lab-keys").appendChild(linkButton);
// The page as text, under the canvas: what a screen reader reads and a
// student selects and copies, the numbers as p prints them, in step with the
// lab a few times a second (Module.showPageText).
var textView = document.getElementById("page-text-view");
var pageText = document.getElementById("page-text");
document.getElementById("page-text-heading").textContent = english ? "The page as text" : "Страница текстом";
var textButton = document.createElement("button");
textButton.type = "button";
textButton.id = "text-button";
textButton.textContent = english ? "Page as text" : "Текст страницы";
textButton.title = english ? "the page of matrices as text, under the picture"
                           : "страница матриц текстом, под картинкой";
textButton.setAttribute("aria-controls", "page-text-view");
function showTextView(shown) {
  textView.hidden = !shown;
  textButton.setAttribute("aria-expanded", shown ? "true" : "false");
  Module.pageTextShown = shown;
  if (Module._toolkitRedisplay) Module._toolkitRedisplay();  // the text of the frame shown, at once
  var search = new URLSearchParams(location.search);
  if (shown) search.set("text", "1"); else search.delete("text");
  var address = search.toString();
  history.replaceState(history.state, "", address === "" ? location.pathname : "?" + address);
  // A fitted lab gives the view its room.
  window.dispatchEvent(new Event("resize"));
}
textButton.addEventListener("click", function (event) {
  showTextView(textView.hidden);
  if (event.detail > 0 && textView.hidden) Module.canvas.focus();
});
document.getElementById("lab-keys").appendChild(textButton);
if (fit) document.body.classList.add("fitted");
// Each file's text, read or fetched; null, with the page told why, where one cannot be had.
function readFiles() {
  return Promise.all(files.map(function (file) {
    if (file.at === "edits") return Promise.resolve(file);
    if (file.at === "opened") {
      var opened = JSON.parse(sessionStorage.getItem("matrix-transforms/opened-" + file.option) || "null");
      if (opened === null)
        return Promise.reject(new Error("No " + fileKind[file.option] +
                                        " has been opened in this tab: open one with the button under the canvas."));
      file.name = fileName(opened.name);
      options[options.indexOf("--" + file.option) + 1] = file.name;
      file.text = opened.text;
      return Promise.resolve(file);
    }
    return fetch(new URL(file.at, location.href)).then(function (response) {
      if (!response.ok) throw new Error("status " + response.status);
      return response.text();
    }).then(function (text) {
      if (text.length > mostFileBytes[file.option]) throw new Error("larger than 1024 KiB, more than the lab reads");
      file.text = text;
      return file;
    }).catch(function (error) {
      throw new Error("The " + fileKind[file.option] + " at " + file.at + " cannot be read: " + error.message);
    });
  }));
}
var printed = document.getElementById("printed");
var startScene = new URLSearchParams(location.search).get("scene");
var errorSaid = false;
var Module = {
  canvas: document.getElementById("canvas"),
  pixelRatio: window.devicePixelRatio || 1,
  arguments: options,
  pageTextShown: false,
  showPageText: function (text) {
    if (pageText.textContent !== text) pageText.textContent = text;
  },
  print: function (line) {
    printed.value += line + "\n";
    printed.hidden = false;
    printed.scrollTop = printed.scrollHeight;
  },
  printErr: function (line) {
    // The first line of a refusal says what is wrong; the usage follows. A
    // server that gives the program's .wasm another type than
    // application/wasm only makes the browser load it another way: no error.
    if (/^wasm streaming compile failed|^falling back to ArrayBuffer instantiation/.test(line)) {
      console.warn(line);
      return;
    }
    if (!errorSaid && line.trim() !== "") {
      say(line);
      errorSaid = true;
    }
    console.warn(line);
  },
  onAbort: function (what) { say("The lab stopped: " + what); },
  onFullScreenRefused: fullScreenRefused,
  // The list box under the canvas shows the scene the lab starts with.
  postRun: [function () {
    if (startScene !== null && Module.menuShown) Module.menuShown(startScene);
    // fit=1: the room of the frame or window, less the buttons and files
    // under the canvas, followed as it changes; the panes are laid out for
    // it. (--help and --version make no window to fit.)
    if (fit && Module.fitToRoom) Module.fitToRoom();
    // --help and --version print and end before any window is made.
    if (!errorSaid && (options.indexOf("--help") >= 0 || options.indexOf("--version") >= 0))
      say("The lab's options are in the box below; in the address, a flag is name=1, any other name=value.");
  }],
  // After --screenshot the lab is over, as on the desktop, where it exits.
  onProgramEnded: function () {
    if (!errorSaid) say("The lab has ended (its picture is saved): reload the page to start it again.");
  }
};
showTextView(textWanted);
var problem = startProblem("lab");
if (problem === null && refused === null) refused = followOffline();
if (problem !== null) {
  say(problem);
} else if (refused !== null) {
  say(refused);
} else {
  // The lab loads once its files are in its own file system.
  readFiles().then(function () {
    Module.preRun = [function () {
      files.forEach(function (file) { FS.writeFile(file.name, file.text); });
    }];
    var program = document.createElement("script");
    program.src = "matrix-transforms-lab.js";
    document.body.appendChild(program);
  }).catch(function (error) { say(error.message); });
}
