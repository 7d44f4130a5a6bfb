// SPDX-License-Identifier: GPL-3.0-or-later
// The board's read-only page. What it shows is named by the address's fragment, so any view can
// be linked:
//   #/                                   the packs
//   #/packs/PACK                         a pack's stages
//   #/packs/PACK/stages/N                a stage's ranking in both modes
//   #/packs/PACK/stages/N/normal         a stage's ranking in one mode (reverse likewise)
//   #/runs/RUN                           one record run, its path drawn over the stage picture
// Every text that comes from the board is put in as text, never as markup.
'use strict';

(() => {
    // The colour a run's path is drawn in: none of the stage colours (walls, road, start, goal,
    // rest areas), so the path stands out on any picture.
    const PATH_COLOUR = '#ff00ff';
    const PATH_WIDTH = 3;
    // What a path of an hour's run can hold, with room to spare; more is not drawn.
    const PATH_TEXT_CAP = 8 * 1024 * 1024;
    const TOP_LIMIT = 100;
    const MODE_LABELS = { normal: 'ノーマル', reverse: 'リバース' };
    const PACK_ID = /^[A-Za-z0-9_-]{1,64}$/;
    const RUN_ID = /^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$/;

    const view = document.getElementById('view');
    const trail = document.getElementById('trail');
    // Each new address starts a new view; an answer for an older one is dropped.
    let shown = 0;

    // ---- small builders: every text goes in through textContent --------------------------

    function el(tag, props = {}, ...children) {
        const node = document.createElement(tag);
        for (const [key, value] of Object.entries(props)) {
            if (key === 'text') {
                node.textContent = value;
            } else if (key === 'className') {
                node.className = value;
            } else {
                node.setAttribute(key, value);
            }
        }
        for (const child of children) {
            node.append(child);
        }
        return node;
    }

    function link(href, text, props = {}) {
        return el('a', { ...props, href, text });
    }

    // Ticks of 10 ms as the game shows a lap: seconds with two decimals, 1234 → "12.34".
    // Whole numbers throughout, so 29 ticks never read "0.28".
    function lapText(ticks) {
        if (!Number.isSafeInteger(ticks) || ticks < 0) {
            return '—';
        }
        return `${Math.floor(ticks / 100)}.${String(ticks % 100).padStart(2, '0')}`;
    }

    // The time a record arrived, in the reader's own clock: 2026/12/14 10:02:03.
    function dateText(iso) {
        const when = new Date(iso);
        if (typeof iso !== 'string' || Number.isNaN(when.getTime())) {
            return '—';
        }
        const two = (n) => String(n).padStart(2, '0');
        return `${when.getFullYear()}/${two(when.getMonth() + 1)}/${two(when.getDate())} `
            + `${two(when.getHours())}:${two(when.getMinutes())}:${two(when.getSeconds())}`;
    }

    function stageLabel(stage) {
        return `ステージ${stage}`;
    }

    function packHref(pack) {
        return `#/packs/${encodeURIComponent(pack)}`;
    }

    function rankingHref(pack, stage, mode) {
        return `${packHref(pack)}/stages/${stage}/${mode}`;
    }

    function runHref(run) {
        return `#/runs/${encodeURIComponent(run)}`;
    }

    function apiPath(...segments) {
        return '/' + segments.map((s) => encodeURIComponent(String(s))).join('/');
    }

    function pictureUrl(pack, stage) {
        return apiPath('v1', 'packs', pack, 'stages', stage, 'picture');
    }

    // ---- the board's answers ---------------------------------------------------------------

    class BoardError extends Error {}

    async function getJson(path) {
        let response;
        try {
            response = await fetch(path, { headers: { Accept: 'application/json' }, credentials: 'omit' });
        } catch {
            throw new BoardError('ボードにつながりません。しばらくしてから読み込み直してください。');
        }
        let body = null;
        try {
            body = await response.json();
        } catch {
            body = null;
        }
        if (!response.ok) {
            if (response.status === 429) {
                throw new BoardError('アクセスが多すぎます。しばらくしてから読み込み直してください。');
            }
            if (body && typeof body.reason === 'string' && body.reason !== '') {
                throw new BoardError(body.reason);
            }
            if (response.status === 404) {
                throw new BoardError('見つかりません。');
            }
            throw new BoardError(`ボードが答えられませんでした（${response.status}）。`);
        }
        if (body === null || typeof body !== 'object') {
            throw new BoardError('ボードの答えが読めません。');
        }
        return body;
    }

    async function findPack(pack) {
        const body = await getJson(apiPath('v1', 'packs'));
        const found = Array.isArray(body.packs) ? body.packs.find((p) => p && p.pack === pack) : undefined;
        if (!found) {
            throw new BoardError('このパックはボードにありません。');
        }
        return found;
    }

    function packTitle(pack) {
        if (pack.pack === 'builtin') {
            return typeof pack.title === 'string' && pack.title !== '' ? pack.title : 'ゲームのステージ';
        }
        return typeof pack.title === 'string' && pack.title !== '' ? pack.title : pack.pack;
    }

    // ---- what is shown ---------------------------------------------------------------------

    function showStatus(text, isError = false) {
        view.replaceChildren(el('p', { className: isError ? 'status error' : 'status', text }));
    }

    function setTrail(...steps) {
        // Each step is [text, href] or [text] for where the reader is.
        const nodes = steps.map(([text, href]) => (href ? link(href, text) : el('span', { text })));
        trail.replaceChildren(...nodes);
    }

    function setTitle(...parts) {
        document.title = [...parts, 'ザムロク ワールドランキング'].join(' - ');
    }

    async function showPacks(token) {
        setTrail(['パック一覧']);
        setTitle('パック一覧');
        const body = await getJson(apiPath('v1', 'packs'));
        if (token !== shown) {
            return;
        }
        const packs = Array.isArray(body.packs) ? body.packs : [];
        const rows = packs.filter((p) => p && typeof p.pack === 'string').map((p) => el('tr', { 'data-pack': p.pack },
            el('td', { className: 'title' }, link(packHref(p.pack), packTitle(p))),
            el('td', { className: 'author', text: typeof p.author === 'string' ? p.author : '' }),
            el('td', { className: 'stages', text: Number.isSafeInteger(p.stages) ? String(p.stages) : '—' })));
        const table = el('table', { id: 'packs' },
            el('thead', {}, el('tr', {}, el('th', { text: 'パック' }), el('th', { text: '作者' }),
                el('th', { text: 'ステージ数' }))),
            el('tbody', {}, ...rows));
        view.replaceChildren(el('h2', { text: 'パック一覧' }),
            rows.length ? table : el('p', { className: 'status', text: 'パックがまだありません。' }));
    }

    async function showPack(token, pack) {
        setTrail(['パック一覧', '#/'], [pack]);
        const found = await findPack(pack);
        if (token !== shown) {
            return;
        }
        const title = packTitle(found);
        setTrail(['パック一覧', '#/'], [title]);
        setTitle(title);
        const count = Number.isSafeInteger(found.stages) ? Math.min(Math.max(found.stages, 0), 10) : 0;
        const times = Array.isArray(found.times) ? found.times : [];
        const items = [];
        for (let stage = 1; stage <= count; ++stage) {
            const item = el('li', { 'data-stage': String(stage) },
                link(`${packHref(pack)}/stages/${stage}`, stageLabel(stage), { className: 'stage' }));
            for (const mode of Object.keys(MODE_LABELS)) {
                item.append(link(rankingHref(pack, stage, mode), MODE_LABELS[mode]));
            }
            const authored = times.filter((t) => t && t.stage === stage && Number.isSafeInteger(t.lap));
            if (authored.length) {
                const text = authored.map((t) => `${t.mode === 'reverse' ? 'ﾘﾊﾞｰｽ' : 'ﾉｰﾏﾙ'}：${lapText(t.lap)}`
                    + (t.proven ? '' : '（未証明）')).join('　');
                item.append(el('div', { className: 'authortime', text: `作者タイム　${text}` }));
            }
            items.push(item);
        }
        const heading = el('h2', { text: title });
        const author = typeof found.author === 'string' && found.author !== ''
            ? el('p', { text: `作者：${found.author}` }) : '';
        view.replaceChildren(heading, author,
            items.length ? el('ul', { className: 'stagelist' }, ...items)
                : el('p', { className: 'status', text: 'ステージがありません。' }));
    }

    function rankingList(mode, entries) {
        const rows = entries.filter((e) => e && typeof e.run === 'string').map((e) => el('tr', { 'data-run': e.run },
            el('td', { className: 'rank', text: Number.isSafeInteger(e.rank) ? String(e.rank) : '—' }),
            el('td', { className: 'name', text: typeof e.name === 'string' ? e.name : '' }),
            el('td', { className: 'lap', text: lapText(e.lap) }),
            el('td', { className: 'at', text: dateText(e.at) }),
            el('td', { className: 'view' }, link(runHref(e.run), '走りを見る'))));
        if (!rows.length) {
            return el('p', { id: `ranking-${mode}`, className: 'status', text: '記録はまだありません。' });
        }
        return el('table', { id: `ranking-${mode}`, className: 'ranking' },
            el('thead', {}, el('tr', {}, el('th', { text: '順位' }), el('th', { text: '名前' }),
                el('th', { text: 'タイム' }), el('th', { text: '日付' }), el('th', { text: '' }))),
            el('tbody', {}, ...rows));
    }

    // A stage's ranking in one mode, or in both side by side when `modes` names both.
    async function showRanking(token, pack, stage, modes) {
        const where = modes.length === 1 ? `${stageLabel(stage)} ${MODE_LABELS[modes[0]]}` : stageLabel(stage);
        setTrail(['パック一覧', '#/'], [pack, packHref(pack)], [where]);
        const query = `?limit=${TOP_LIMIT}`;
        const [found, ...tops] = await Promise.all([
            findPack(pack),
            ...modes.map((mode) => getJson(apiPath('v1', 'packs', pack, 'stages', stage, mode, 'top') + query)),
        ]);
        if (token !== shown) {
            return;
        }
        const title = packTitle(found);
        setTrail(['パック一覧', '#/'], [title, packHref(pack)], [where]);
        setTitle('ランキング', where, title);

        // The stage in both modes, then each mode alone: every view a link of its own.
        const tabs = el('p', { className: 'modes' });
        const views = [[null, '両方', `${packHref(pack)}/stages/${stage}`],
            ...Object.keys(MODE_LABELS).map((mode) => [mode, MODE_LABELS[mode], rankingHref(pack, stage, mode)])];
        for (const [mode, label, href] of views) {
            const current = modes.length === 1 ? mode === modes[0] : mode === null;
            tabs.append(current ? el('span', { 'aria-current': 'page', text: label }) : link(href, label));
        }
        const lists = modes.map((mode, i) => el('section', { className: 'ranking-mode', 'data-mode': mode },
            el('h3', { text: MODE_LABELS[mode] }),
            rankingList(mode, Array.isArray(tops[i].entries) ? tops[i].entries : [])));
        const picture = el('img', { className: 'stagepicture', src: pictureUrl(pack, stage),
            alt: `${stageLabel(stage)}の絵`, width: '600', height: '400' });
        view.replaceChildren(el('h2', { text: `ランキング　${where.replace(' ', '　')}` }), tabs,
            el('div', { className: 'picture-and-list' }, ...lists, picture));
    }

    // "tick x y;tick x y;…" → [[x, y], …]; nothing for a text that is not such a path.
    function pathPoints(text) {
        if (typeof text !== 'string' || text.length === 0 || text.length > PATH_TEXT_CAP) {
            return null;
        }
        const points = [];
        for (const part of text.split(';')) {
            const fields = part.trim().split(/\s+/);
            if (fields.length !== 3 || !fields.every((f) => /^-?\d{1,7}$/.test(f))) {
                return null;
            }
            points.push([Number(fields[1]), Number(fields[2])]);
        }
        return points;
    }

    function loadImage(url) {
        return new Promise((resolve, reject) => {
            const image = new Image();
            image.onload = () => resolve(image);
            image.onerror = () => reject(new BoardError('ステージの絵が読み込めません。'));
            image.src = url;
        });
    }

    function drawRun(canvas, image, points) {
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const context = canvas.getContext('2d');
        context.imageSmoothingEnabled = false;
        context.drawImage(image, 0, 0);
        context.strokeStyle = PATH_COLOUR;
        context.fillStyle = PATH_COLOUR;
        context.lineWidth = PATH_WIDTH;
        context.lineCap = 'round';
        context.lineJoin = 'round';
        // A point names a pixel; the line runs through the pixels' middles.
        context.beginPath();
        points.forEach(([x, y], i) => (i === 0 ? context.moveTo(x + 0.5, y + 0.5) : context.lineTo(x + 0.5, y + 0.5)));
        if (points.length === 1) {
            context.arc(points[0][0] + 0.5, points[0][1] + 0.5, PATH_WIDTH / 2, 0, 2 * Math.PI);
            context.fill();
        } else {
            context.stroke();
        }
    }

    async function showRun(token, run) {
        setTrail(['パック一覧', '#/'], ['走り']);
        const body = await getJson(apiPath('v1', 'runs', run));
        if (token !== shown) {
            return;
        }
        const pack = typeof body.pack === 'string' ? body.pack : '';
        const stage = Number.isSafeInteger(body.stage) ? body.stage : 0;
        const mode = body.mode === 'reverse' ? 'reverse' : 'normal';
        if (!PACK_ID.test(pack) || stage < 1 || stage > 10) {
            throw new BoardError('ボードの答えが読めません。');
        }
        const where = `${stageLabel(stage)} ${MODE_LABELS[mode]}`;
        setTrail(['パック一覧', '#/'], [pack, packHref(pack)], [where, rankingHref(pack, stage, mode)],
            [typeof body.name === 'string' ? body.name : '走り']);
        setTitle(typeof body.name === 'string' ? body.name : '走り', where);

        const canvas = el('canvas', { id: 'runpicture', width: '600', height: '400',
            'data-state': 'loading', 'aria-label': `${where}の走り` });
        const facts = el('dl', { className: 'facts' },
            el('dt', { text: '名前' }), el('dd', { className: 'name', text: typeof body.name === 'string' ? body.name : '' }),
            el('dt', { text: 'タイム' }), el('dd', { className: 'lap', text: lapText(body.lap) }),
            el('dt', { text: 'ステージ' }), el('dd', {}, link(rankingHref(pack, stage, mode), where)),
            el('dt', { text: '日付' }), el('dd', { className: 'at', text: dateText(body.at) }));
        const note = el('p', { className: 'status' });
        view.replaceChildren(el('h2', { text: '走りを見る' }), facts, canvas, note);

        const points = pathPoints(body.path);
        const image = await loadImage(pictureUrl(pack, stage));
        if (token !== shown) {
            return;
        }
        if (points === null) {
            canvas.width = image.naturalWidth;
            canvas.height = image.naturalHeight;
            canvas.getContext('2d').drawImage(image, 0, 0);
            note.textContent = 'この走りの道すじは描けません。';
            canvas.setAttribute('data-state', 'nopath');
            return;
        }
        drawRun(canvas, image, points);
        note.textContent = `道すじ（${points.length}点）をピンクで描いています。`;
        canvas.setAttribute('data-state', 'drawn');
    }

    // ---- the address -----------------------------------------------------------------------

    // The view an address names, or nothing for one that names none. The query (?run=UUID or
    // ?pack=P&stage=N&mode=M) is read too, for links from places that drop fragments.
    function routeOf(location) {
        let parts = location.hash.replace(/^#\/?/, '').split('/').filter((p) => p !== '');
        if (parts.length === 0 && location.search) {
            const query = new URLSearchParams(location.search);
            if (query.has('run')) {
                parts = ['runs', query.get('run')];
            } else if (query.has('pack')) {
                parts = ['packs', query.get('pack')];
                if (query.has('stage')) {
                    parts.push('stages', query.get('stage'));
                    if (query.has('mode')) {
                        parts.push(query.get('mode'));
                    }
                }
            }
        }
        let decoded;
        try {
            decoded = parts.map((p) => decodeURIComponent(p));
        } catch {
            return null;
        }
        const [kind, id, sub, stageText, modeText] = decoded;
        if (decoded.length === 0) {
            return { kind: 'packs' };
        }
        if (kind === 'runs' && decoded.length === 2 && RUN_ID.test(id)) {
            return { kind: 'run', run: id.toLowerCase() };
        }
        if (kind !== 'packs' || !PACK_ID.test(id || '')) {
            return null;
        }
        if (decoded.length === 2) {
            return { kind: 'pack', pack: id };
        }
        if (sub !== 'stages' || !/^(10|[1-9])$/.test(stageText || '') || decoded.length > 5) {
            return null;
        }
        if (modeText === undefined) {
            return { kind: 'ranking', pack: id, stage: Number(stageText), modes: Object.keys(MODE_LABELS) };
        }
        if (!Object.hasOwn(MODE_LABELS, modeText)) {
            return null;
        }
        return { kind: 'ranking', pack: id, stage: Number(stageText), modes: [modeText] };
    }

    async function show() {
        const token = ++shown;
        const route = routeOf(window.location);
        showStatus('読み込み中…');
        try {
            if (route === null) {
                setTrail(['パック一覧', '#/']);
                setTitle('見つかりません');
                showStatus('このアドレスのページはありません。', true);
            } else if (route.kind === 'packs') {
                await showPacks(token);
            } else if (route.kind === 'pack') {
                await showPack(token, route.pack);
            } else if (route.kind === 'ranking') {
                await showRanking(token, route.pack, route.stage, route.modes);
            } else {
                await showRun(token, route.run);
            }
        } catch (error) {
            if (token !== shown) {
                return;
            }
            showStatus(error instanceof BoardError ? error.message : 'ページを表示できませんでした。', true);
            if (!(error instanceof BoardError)) {
                console.error(error);
            }
        }
    }

    window.addEventListener('hashchange', show);
    show();
})();
