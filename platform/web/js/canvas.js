// The page's rasteriser: draws one packed frame (canvas_frame.cpp) with Canvas 2D.
//
// The engine's screen has its origin at the bottom-left with y up and turns counter-clockwise;
// the canvas has y down, so every y is flipped once here and every angle negated.
mergeInto(LibraryManager.library, {
  $qvCanvas__deps: ['$qvLoop', '$qvSolver'],
  $qvCanvas: {
    // Made on first use: the library's objects are written out as text, which keeps no Map.
    ctx: null,
    pictures: null,  // id -> {mask: canvas, tints: Map(colour -> canvas)}
    metrics: null,   // font -> {ascent, descent}
    shownBackground: '',
    fontFamily: '"Quorvel Sans", "DejaVu Sans", "Verdana", sans-serif',
    dirty: false,         // set by the page when the next frame must be drawn even if unchanged
    drewOnce: false,
    gameX: 0,             // the left edge of the game's column on the canvas, this frame

    context: function () {
      if (qvCanvas.ctx) return qvCanvas.ctx;
      var canvas = Module['canvas'];
      qvCanvas.ctx = canvas.getContext('2d', {alpha: false});
      qvCanvas.pictures = qvCanvas.pictures || new Map();
      qvCanvas.metrics = new Map();
      // A font that arrives late changes how texts measure and look; a canvas the browser dropped
      // comes back blank. Either way the frame is drawn again.
      var redraw = function () {
        qvCanvas.metrics.clear();
        qvCanvas.dirty = true;
        qvLoop.wake();
      };
      if (document.fonts) document.fonts.addEventListener('loadingdone', redraw);
      canvas.addEventListener('contextrestored', redraw);
      return qvCanvas.ctx;
    },
    byte: function (v) {
      return Math.round(Math.min(Math.max(v, 0), 1) * 255);
    },
    rgb: function (r, g, b) {
      return 'rgb(' + qvCanvas.byte(r) + ',' + qvCanvas.byte(g) + ',' + qvCanvas.byte(b) + ')';
    },
    // Ascent and descent of a font, so that a line of text stands centred in its rectangle the way
    // the native build places it.
    fontMetrics: function (ctx, font) {
      var m = qvCanvas.metrics.get(font);
      if (m) return m;
      if (qvCanvas.metrics.size >= 256) qvCanvas.metrics.clear();  // sizes change while resizing
      ctx.font = font;
      var t = ctx.measureText('Hg');
      var px = parseFloat(font.replace(/^bold /, ''));
      m = t.fontBoundingBoxAscent !== undefined
        ? {ascent: t.fontBoundingBoxAscent, descent: t.fontBoundingBoxDescent}
        : {ascent: 0.928 * px, descent: 0.236 * px};
      qvCanvas.metrics.set(font, m);
      return m;
    },
    // Places the canvas's transform in a UI element's frame and answers its rectangle there
    // (x, y of the top-left corner, width, height), y down.
    enterPlacement: function (ctx, height, f, at) {
      var pivotX = f[at], pivotY = f[at + 1], offX = f[at + 2], offY = f[at + 3];
      var w = f[at + 4], h = f[at + 5], sx = f[at + 6], sy = f[at + 7], rotation = f[at + 8];
      ctx.setTransform(1, 0, 0, 1, qvCanvas.gameX + pivotX, height - pivotY);
      if (rotation) ctx.rotate(-rotation * Math.PI / 180);
      ctx.scale(sx, sy);
      return {x: -offX, y: offY - h, w: w, h: h};
    },
    shape: function (ctx, height, f, at) {
      var mesh = f[at], cx = f[at + 1], cy = height - f[at + 2], w = f[at + 3], h = f[at + 4];
      var rotation = -f[at + 5] * Math.PI / 180;
      ctx.setTransform(1, 0, 0, 1, qvCanvas.gameX, 0);
      ctx.globalAlpha = f[at + 9];
      ctx.fillStyle = qvCanvas.rgb(f[at + 6], f[at + 7], f[at + 8]);
      if (mesh == 0 || mesh == 2) {  // Disc, Ring
        ctx.beginPath();
        ctx.ellipse(cx, cy, w / 2, h / 2, rotation, 0, 2 * Math.PI);
        if (mesh == 2) {
          var hole = 0.6;  // kRingHoleRatio
          ctx.moveTo(cx + w / 2 * hole * Math.cos(rotation), cy + w / 2 * hole * Math.sin(rotation));
          ctx.ellipse(cx, cy, w / 2 * hole, h / 2 * hole, rotation, 0, 2 * Math.PI);
          ctx.fill('evenodd');
        } else {
          ctx.fill();
        }
      } else {  // Square, Quad
        ctx.translate(cx, cy);
        if (rotation) ctx.rotate(rotation);
        ctx.fillRect(-w / 2, -h / 2, w, h);
      }
      return at + 10;
    },
    text: function (ctx, height, f, at, textsPtr) {
      var box = qvCanvas.enterPlacement(ctx, height, f, at);
      var px = f[at + 9], align = f[at + 10], bold = f[at + 11];
      var start = f[at + 16], length = f[at + 17];
      var font = (bold ? 'bold ' : '') + px + 'px ' + qvCanvas.fontFamily;
      var m = qvCanvas.fontMetrics(ctx, font);
      ctx.font = font;
      ctx.globalAlpha = f[at + 15];
      ctx.fillStyle = qvCanvas.rgb(f[at + 12], f[at + 13], f[at + 14]);
      ctx.textAlign = align == 0 ? 'left' : align == 2 ? 'right' : 'center';
      ctx.textBaseline = 'alphabetic';
      var x = align == 0 ? box.x : align == 2 ? box.x + box.w : box.x + box.w / 2;
      // Offsets are in bytes of UTF-8: each text is read on its own.
      var text = length > 0 ? UTF8ToString(textsPtr + start, length) : '';
      // An element too low for two lines keeps its text on one, in a smaller font if it must:
      // wrapped, it would spill out. The native build's rule.
      var lines;
      if (box.h < 2 * px && box.w > 0 && text.indexOf('\n') < 0) {
        var wide = ctx.measureText(text).width;
        if (wide > Math.floor(box.w)) {
          px = Math.max(1, Math.floor(px * Math.floor(box.w) / wide));
          font = (bold ? 'bold ' : '') + px + 'px ' + qvCanvas.fontFamily;
          m = qvCanvas.fontMetrics(ctx, font);
          ctx.font = font;
        }
        lines = [text];
      } else {
        lines = qvCanvas.wrap(ctx, text, Math.floor(box.w));
      }
      var lineHeight = m.ascent + m.descent;
      // The block of lines stands centred in the rectangle.
      var top = box.y + box.h / 2 - lineHeight * lines.length / 2;
      for (var i = 0; i < lines.length; ++i) ctx.fillText(lines[i], x, top + i * lineHeight + m.ascent);
      return at + 18;
    },
    // Lines break at line breaks and, for a text wider than its element that has spaces, between
    // words at the element's width: the native build's rule.
    wrap: function (ctx, text, width) {
      if (width <= 0 || text.indexOf(' ') < 0 || ctx.measureText(text).width <= width) return text.split('\n');
      var lines = [];
      text.split('\n').forEach(function (paragraph) {
        var line = '';
        paragraph.split(' ').forEach(function (word) {
          var tried = line ? line + ' ' + word : word;
          if (line && ctx.measureText(tried).width > width) {
            lines.push(line);
            line = word;
          } else {
            line = tried;
          }
        });
        lines.push(line);
      });
      return lines;
    },
    tinted: function (picture, colour) {
      var canvas = picture.tints.get(colour);
      if (canvas) return canvas;
      if (picture.tints.size >= 8) picture.tints.clear();
      canvas = document.createElement('canvas');
      canvas.width = picture.mask.width;
      canvas.height = picture.mask.height;
      var c = canvas.getContext('2d');
      c.drawImage(picture.mask, 0, 0);
      c.globalCompositeOperation = 'source-in';
      c.fillStyle = colour;
      c.fillRect(0, 0, canvas.width, canvas.height);
      picture.tints.set(colour, canvas);
      return canvas;
    },
    image: function (ctx, height, f, at) {
      var box = qvCanvas.enterPlacement(ctx, height, f, at);
      var id = f[at + 9];
      var colour = qvCanvas.rgb(f[at + 10], f[at + 11], f[at + 12]);
      ctx.globalAlpha = f[at + 13];
      var picture = qvCanvas.pictures.get(id);
      if (picture) {
        ctx.drawImage(qvCanvas.tinted(picture, colour), box.x, box.y, box.w, box.h);
      } else {  // no picture: a plain rectangle
        ctx.fillStyle = colour;
        ctx.fillRect(box.x, box.y, box.w, box.h);
      }
      return at + 14;
    },
    showBackground: function (colour) {
      // The page around the canvas and the browser's bars take the game's background.
      if (colour == qvCanvas.shownBackground) return;
      qvCanvas.shownBackground = colour;
      document.body.style.backgroundColor = colour;
      var meta = document.querySelector('meta[name="theme-color"]');
      if (meta) meta.setAttribute('content', colour);
    },
  },

  qv_canvas_draw__deps: ['$qvCanvas'],
  qv_canvas_draw: function (numbers, count, textsPtr, textBytes) {
    var f = HEAPF32.subarray(numbers >> 2, (numbers >> 2) + count);
    var ctx = qvCanvas.context();
    // The whole canvas takes the background; the game draws in its column, and what lies off its
    // screen stays unseen there as it would on a phone held upright.
    var width = f[0], height = f[1], gameWidth = f[3];
    qvCanvas.gameX = f[2];
    var background = qvCanvas.rgb(f[4], f[5], f[6]);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = background;
    ctx.fillRect(0, 0, width, height);
    qvCanvas.showBackground(background);
    var column = gameWidth < width;
    if (column) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(qvCanvas.gameX, 0, gameWidth, height);
      ctx.clip();
    }
    if (!qvCanvas.drewOnce) {
      qvCanvas.drewOnce = true;
      if (Module['onFirstFrame']) Module['onFirstFrame']();
      qvSolver.warm();  // what hints need comes once the game shows
    }
    var items = f[7];
    for (var at = 8, n = 0; n < items && at < count; ++n) {
      var kind = f[at];
      if (kind == 0) at = qvCanvas.shape(ctx, height, f, at + 1);
      else if (kind == 1) at = qvCanvas.text(ctx, height, f, at + 1, textsPtr);
      else at = qvCanvas.image(ctx, height, f, at + 1);
    }
    if (column) ctx.restore();
  },

  // The canvas's size on the page in CSS pixels, and its pixels.
  qv_canvas_css_size: function (width, height) {
    var box = Module['canvas'].getBoundingClientRect();
    HEAPF64[width >> 3] = box.width;
    HEAPF64[height >> 3] = box.height;
  },
  qv_canvas_set_size: function (width, height) {
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
  },

  qv_canvas_add_picture__deps: ['$qvCanvas'],
  qv_canvas_add_picture: function (id, alpha, width, height) {
    qvCanvas.pictures = qvCanvas.pictures || new Map();
    var mask = document.createElement('canvas');
    mask.width = width;
    mask.height = height;
    var c = mask.getContext('2d');
    var image = c.createImageData(width, height);
    var data = image.data;
    for (var i = 0, n = width * height; i < n; ++i) {
      data[4 * i] = data[4 * i + 1] = data[4 * i + 2] = 255;
      data[4 * i + 3] = HEAPU8[alpha + i];
    }
    c.putImageData(image, 0, 0);
    qvCanvas.pictures.set(id, {mask: mask, tints: new Map()});
  },

  qv_canvas_forget_pictures__deps: ['$qvCanvas'],
  qv_canvas_forget_pictures: function () {
    if (qvCanvas.pictures) qvCanvas.pictures.clear();
  },

  // True once after the page asked for the next frame to be drawn whatever it holds.
  qv_canvas_take_dirty__deps: ['$qvCanvas'],
  qv_canvas_take_dirty: function () {
    var dirty = qvCanvas.dirty;
    qvCanvas.dirty = false;
    return dirty ? 1 : 0;
  },
});
