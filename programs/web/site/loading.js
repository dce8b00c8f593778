'use strict';

// Brings the program in: the loading line says how far it has come, and when the game cannot
// start the page says why, in Japanese and in English, instead of staying blank.
const Loading = (() => {
  const status = document.getElementById('status');
  const problem = document.getElementById('problem');
  const PROGRAM = 'mokopon.@BUILD@.wasm';
  const fonts = [...document.fonts];
  let received = 0;
  let total = 0;

  const PROBLEMS = {
    file: {
      ja: 'このページはファイルとして開かれたため、ゲームを始められません。' +
          'ゲームのフォルダーで ./run web を実行して表示されたアドレスを開くか、' +
          'このフォルダーを静的 Web サーバーで配信して開いてください。',
      en: 'This page was opened as a file, so the game cannot start. Run ./run web in the ' +
          'game\'s folder and open the address it prints, or serve this folder with any ' +
          'static web server and open it from there.',
    },
    missing: {
      ja: `ゲームのプログラム（${PROGRAM}）が見つかりませんでした。` +
          `サイトを置いた方は、${PROGRAM} が index.html と同じフォルダーにあるか確かめてください。`,
      en: `The game's program (${PROGRAM}) was not found. If you host this site, check that ` +
          `${PROGRAM} sits beside index.html.`,
    },
    unloadable: {
      ja: `ゲームのプログラム（${PROGRAM}）を読み込めませんでした。ページを再読み込みしてください。` +
          `サイトを置いた方は、${PROGRAM} が application/wasm として配信されているか確かめてください。`,
      en: `The game's program (${PROGRAM}) could not be loaded. Reload the page. If you host ` +
          `this site, check that ${PROGRAM} is served whole, as application/wasm.`,
    },
    noWebAssembly: {
      ja: 'このブラウザーは WebAssembly に対応していないため、ゲームを動かせません。' +
          '新しい Chrome、Edge、Firefox、Safari で開いてください。',
      en: 'This browser does not run WebAssembly, which the game needs. Open the page in a ' +
          'current Chrome, Edge, Firefox or Safari.',
    },
  };

  function showProblem(kind, detail) {
    status.hidden = true;
    const { ja, en } = PROBLEMS[kind];
    const paragraph = (lang, text) => {
      const p = document.createElement('p');
      p.lang = lang;
      p.textContent = text;
      return p;
    };
    problem.replaceChildren(paragraph('ja', ja), paragraph('en', en));
    if (detail) {
      const reason = paragraph('en', detail);
      reason.className = 'reason';
      problem.append(reason);
    }
    problem.dataset.kind = kind;
    problem.hidden = false;
  }

  function showProgress() {
    const kib = (bytes) => Math.round(bytes / 1024);
    const program = total ? `${kib(Math.min(received, total))} / ${kib(total)} KiB` : `${kib(received)} KiB`;
    // The fonts' parts the page has asked for so far: the rest of each comes after the first
    // window, which does not wait for it.
    const asked = fonts.filter((face) => face.status !== 'unloaded');
    const loaded = asked.filter((face) => face.status === 'loaded').length;
    status.textContent = `読み込み中… Loading… プログラム program ${program} · ` +
                         `文字 fonts ${loaded} / ${asked.length}`;
  }
  fonts.forEach((face) => face.loaded.then(showProgress, () => {}));

  // The program's bytes, counted on their way into the compiler.
  async function fetchProgram() {
    const response = await fetch(PROGRAM, { credentials: 'same-origin' });
    if (!response.ok) throw Object.assign(new Error(`HTTP ${response.status}`), { kind: 'missing' });
    // A compressed response's length is not the program's.
    if (!response.headers.has('Content-Encoding')) {
      total = Number(response.headers.get('Content-Length')) || 0;
    }
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.byteLength;
        showProgress();
        controller.enqueue(chunk);
      },
    }));
    return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
  }

  const cannotStart = location.protocol === 'file:' ? 'file'
    : typeof WebAssembly !== 'object' ? 'noWebAssembly' : null;
  if (cannotStart) showProblem(cannotStart);

  return {
    cannotStart,
    // The program's module hands its imports here and waits for the instance.
    instantiate(imports, receive) {
      if (cannotStart) return {};
      fetchProgram()
        .then((response) => WebAssembly.instantiateStreaming(response, imports))
        .then(({ instance, module }) => receive(instance, module))
        .catch((error) => showProblem(error.kind ?? 'unloadable', String(error.message ?? error)));
      return {};
    },
  };
})();

// The program's module: it starts the game as soon as it has loaded.
var Module = { instantiateWasm: Loading.instantiate };
