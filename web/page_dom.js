// The page's side of the game's window: the document the form is drawn in, the input it takes
// and the message box. Every place, text, font and colour comes from the C++ side, which reads
// them from the form; this file only puts them on the page, as the other windows put them on
// their toolkits.
//
// Input runs one command at a time, each to its end, as on a desktop's one event thread: what
// is made while a command holds the page (its wait) is queued and runs afterwards, in the order
// made; while its box is open the form is inert, as a window is behind a modal box. A lamp's
// new fill is shown as a window repaints: once the command and the input queued behind it have
// run, or when a box opens; never during a wait.
//
// Emscripten 3.1.6's optimiser, which minifies this file into the page, mangles destructuring
// in the head of a for-of loop (into "for(;of ...)"): there is none here.

mergeInto(LibraryManager.library, {
  $Page: {
    window: 0,       // the C++ window the presses go to
    form: null,
    formWidth: 0,
    buttons: [],     // in tab order
    cancel: -1,      // the button Esc presses
    lamps: [],
    shown: [],       // each lamp's fill and description, as set but not yet shown
    cover: null,     // over the form while it waits: the input meets it and not the controls
    queue: [],
    running: false,
    waiting: false,
    boxOpen: false,
    ended: false,

    // Runs what was asked for, and whatever is asked for meanwhile, each to its end.
    submit: async function(action) {
      Page.queue.push(action);
      if (Page.running) return;
      Page.running = true;
      while (Page.queue.length && !Page.ended) await Page.perform(Page.queue.shift());
      Page.running = false;
      Page.repaint();
    },

    repaint: function() {
      Page.shown.forEach((look, index) => {
        Page.lamps[index].circle.setAttribute('fill', look.fill);
        Page.lamps[index].said.textContent = look.description;
      });
      Page.shown = [];
    },

    perform: async function(action) {
      if (action.tab) {
        Page.moveFocus(action.tab);
        return;
      }
      const index = action.focused ? Page.buttons.indexOf(document.activeElement) : action.press;
      if (index < 0) return;
      // A command that waits or opens a box resumes later; the promise ends with the command.
      await ccall('PagePress', null, ['number', 'number'], [Page.window, index], {async: true});
    },

    // Tab and Shift+Tab go round the buttons and never leave the form for the browser's own.
    moveFocus: function(step) {
      const count = Page.buttons.length;
      const at = Page.buttons.indexOf(document.activeElement);
      const next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
      Page.buttons[next].focus();
    },

    // The button a point of the viewport falls on, where the form shows it (it clips them).
    buttonAt: function(x, y) {
      const form = Page.form.getBoundingClientRect();
      if (x < form.left || x >= form.right || y < form.top || y >= form.bottom) return -1;
      return Page.buttons.findIndex(button => {
        const place = button.getBoundingClientRect();
        return x >= place.left && x < place.right && y >= place.top && y < place.bottom;
      });
    },

    // What a key asks for, or null for a key the form leaves to the browser.
    keyAction: function(event) {
      // WebKitGTK 2.50 names Tab "Unidentified" while Shift is held; its code is still Tab.
      if (event.key === 'Tab' || event.code === 'Tab') return {tab: event.shiftKey ? -1 : 1};
      if (event.key === 'Escape') return {press: Page.cancel};
      return null;
    },

    onKeyDown: function(event) {
      if (Page.ended || Page.boxOpen) return;  // the box takes its own keys, Esc among them
      if (Page.waiting) {
        event.preventDefault();
        event.stopPropagation();
        if (event.repeat) return;
        const action = Page.keyAction(event) || (event.key === 'Enter' ? {focused: true} : null);
        if (action) Page.queue.push(action);
        return;
      }
      const action = Page.keyAction(event);
      if (!action) return;
      event.preventDefault();
      Page.submit(action);
    },

    onKeyUp: function(event) {
      if (!Page.waiting || Page.boxOpen) return;
      event.preventDefault();
      event.stopPropagation();
      // A button takes Space as it is let go.
      if (event.key === ' ') Page.queue.push({focused: true});
    },

    onCoverClick: function(event) {
      event.preventDefault();
      const index = Page.buttonAt(event.clientX, event.clientY);
      if (index >= 0) Page.queue.push({press: index});
    },

    // The whole form in a viewport narrower than it, as a phone's.
    fit: function() {
      if (!Page.form) return;
      const scale = Math.min(1, document.documentElement.clientWidth / Page.formWidth);
      Page.form.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
    },

    element: function(kind, name, left, top, width, height) {
      const element = document.createElement(kind);
      if (name) element.id = UTF8ToString(name);
      element.style.left = left + 'px';
      element.style.top = top + 'px';
      if (width >= 0) element.style.width = width + 'px';
      if (height >= 0) element.style.height = height + 'px';
      return element;
    },

    font: function(element, family, points, bold) {
      element.style.fontFamily = '"' + UTF8ToString(family) + '", sans-serif';
      element.style.fontSize = points + 'pt';
      element.style.fontWeight = bold ? 'bold' : 'normal';
    },
  },

  page_open_form__deps: ['$Page'],
  page_open_form: function(owner, name, title, width, height, background) {
    Page.window = owner;
    document.title = UTF8ToString(title);
    const form = Page.element('div', name, 0, 0, width, height);
    form.className = 'form';
    form.style.background = UTF8ToString(background);
    Page.form = form;
    Page.formWidth = width;
    const cover = document.createElement('div');
    cover.className = 'cover';
    cover.addEventListener('click', Page.onCoverClick);
    Page.cover = cover;
    // A press anywhere but on a button leaves the focus where it is, as in a window.
    form.addEventListener('mousedown', event => {
      if (!Page.buttons.includes(event.target)) event.preventDefault();
    });
    document.addEventListener('keydown', Page.onKeyDown, true);
    document.addEventListener('keyup', Page.onKeyUp, true);
    window.addEventListener('resize', Page.fit);
    document.body.appendChild(form);
    Page.fit();
  },

  page_add_label__deps: ['$Page'],
  page_add_label: function(name, text, left, top, family, points, bold, colour, background) {
    const label = Page.element('div', name, left, top, -1, -1);
    label.className = 'label';
    label.textContent = UTF8ToString(text);
    Page.font(label, family, points, bold);
    label.style.color = UTF8ToString(colour);
    label.style.background = UTF8ToString(background);
    Page.form.appendChild(label);
  },

  page_add_lamp__deps: ['$Page'],
  page_add_lamp: function(index, name, accessibleName, left, top, width, height, fill, outline,
                          description) {
    const svg = 'http://www.w3.org/2000/svg';
    const lamp = Page.element('div', name, left, top, width, height);
    lamp.className = 'lamp';
    lamp.setAttribute('role', 'img');
    lamp.setAttribute('aria-label', UTF8ToString(accessibleName));
    const said = document.createElement('span');
    said.id = lamp.id + '-colour';
    said.className = 'unseen';
    said.textContent = UTF8ToString(description);
    lamp.setAttribute('aria-describedby', said.id);
    // The circle's diameter is the smaller side, centred; its one-pixel outline inside it.
    const diameter = Math.min(width, height);
    const drawing = document.createElementNS(svg, 'svg');
    drawing.setAttribute('width', width);
    drawing.setAttribute('height', height);
    drawing.setAttribute('aria-hidden', 'true');
    const circle = document.createElementNS(svg, 'circle');
    circle.setAttribute('cx', width / 2);
    circle.setAttribute('cy', height / 2);
    circle.setAttribute('r', diameter / 2 - 0.5);
    circle.setAttribute('stroke-width', 1);
    circle.setAttribute('fill', UTF8ToString(fill));
    circle.setAttribute('stroke', UTF8ToString(outline));
    drawing.appendChild(circle);
    lamp.append(drawing, said);
    Page.form.appendChild(lamp);
    Page.lamps[index] = {circle: circle, said: said};
  },

  page_add_button__deps: ['$Page'],
  page_add_button: function(name, text, left, top, width, height, family, points, bold, cancel) {
    const button = Page.element('button', name, left, top, width, height);
    button.type = 'button';
    button.textContent = UTF8ToString(text);
    Page.font(button, family, points, bold);
    const index = Page.buttons.length;
    button.addEventListener('click', () => Page.submit({press: index}));
    Page.buttons.push(button);
    if (cancel) Page.cancel = index;
    Page.form.appendChild(button);
  },

  page_set_lamp__deps: ['$Page'],
  page_set_lamp: function(index, fill, description) {
    Page.shown[index] = {fill: UTF8ToString(fill), description: UTF8ToString(description)};
  },

  page_focus_first__deps: ['$Page'],
  page_focus_first: function() {
    Page.buttons[0].focus();
  },

  page_begin_wait__deps: ['$Page'],
  page_begin_wait: function() {
    Page.waiting = true;
    Page.form.appendChild(Page.cover);
  },

  page_end_wait__deps: ['$Page'],
  page_end_wait: function() {
    Page.waiting = false;
    Page.cover.remove();
  },

  page_show_message__deps: ['$Page'],
  page_show_message: function(prompt, title, ok) {
    Page.repaint();
    return Asyncify.handleSleep(wakeUp => {
      const box = document.createElement('dialog');
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-labelledby', 'box-title');
      box.setAttribute('aria-describedby', 'box-prompt');
      const heading = document.createElement('div');
      heading.id = 'box-title';
      heading.className = 'title';
      heading.textContent = UTF8ToString(title);
      const text = document.createElement('p');
      text.id = 'box-prompt';
      text.textContent = UTF8ToString(prompt);
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = UTF8ToString(ok);
      button.addEventListener('click', () => box.close());
      // Esc closes the box itself, and goes no further.
      box.addEventListener('keydown', event => event.stopPropagation());
      box.addEventListener('close', () => {
        box.remove();
        Page.boxOpen = false;
        wakeUp();
      });
      box.append(heading, text, button);
      document.body.appendChild(box);
      Page.boxOpen = true;
      box.showModal();
      button.focus();
    });
  },

  page_end__deps: ['$Page'],
  page_end: function() {
    Page.ended = true;
    Page.queue.length = 0;
    document.removeEventListener('keydown', Page.onKeyDown, true);
    document.removeEventListener('keyup', Page.onKeyUp, true);
    window.removeEventListener('resize', Page.fit);
    Page.form.remove();
    Page.form = null;
    // A page may close only a window that a script opened; any other stays, empty.
    window.close();
  },

  page_decimal_separator__deps: ['malloc'],
  page_decimal_separator: function() {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const separator = parts.find(part => part.type === 'decimal');
    const text = separator ? separator.value : '.';
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },
});
