// The skins on a phone: no text of the screen is left in the black it was authored in on a dark
// skin (the hint's words, the menu's Hint), and the sign-in button says what a tap does and stays
// visible once signed in on the Light skin's near-white menu.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {dump, launch, tapElement, waitForFrames, waitForLevel, waitForState} from './harness.mjs';

const KEY = 'quorvel-progress';

async function openWithSkin(run, skin) {
  const context = await run.phone();
  const text = `quorvel-store 1\ns Quorvel.Skin ${skin.replaceAll(' ', '%20')}\nend 1\n`;
  await context.addInitScript(([key, value]) => localStorage.setItem(key, value), [KEY, text]);
  const page = await context.newPage();
  await page.goto(run.site.url);
  await waitForLevel(page);
  return page;
}

// Canvas pixels, in device pixels: how many are pure black, and the colours in a box of page points.
function pureBlack(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] === 0 && data[i + 1] === 0 && data[i + 2] === 0) ++count;
    return count;
  });
}

function luminance([r, g, b]) {
  const c = (v) => (v / 255 <= 0.03928 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * c(r) + 0.7152 * c(g) + 0.0722 * c(b);
}
const contrast = (a, b) => (Math.max(luminance(a), luminance(b)) + 0.05) / (Math.min(luminance(a), luminance(b)) + 0.05);

// The pixel of a box of page points that stands out most from `behind`, and its contrast.
function strongestIn(page, {x, y, w, h}, behind) {
  return page.evaluate(([x, y, w, h]) => {
    const canvas = document.getElementById('canvas');
    const k = canvas.width / canvas.getBoundingClientRect().width;
    const data = canvas.getContext('2d').getImageData(Math.round(x * k), Math.round(y * k), Math.round(w * k), Math.round(h * k)).data;
    const rgb = [];
    for (let i = 0; i < data.length; i += 4) rgb.push([data[i], data[i + 1], data[i + 2]]);
    return rgb;
  }, [x, y, w, h]).then((pixels) => Math.max(...pixels.map((p) => contrast(p, behind))));
}

describe('the skins on a phone', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  test('on Solarized Dark the hint\'s words and the open menu draw no pure black', async () => {
    const page = await openWithSkin(run, 'Solarized Dark');
    assert.equal(await pureBlack(page), 0, 'the level as it starts');
    await page.keyboard.press('h');
    await waitForState(page, 'the hint\'s words', (s) => s.texts.HintText.alpha > 0.9);
    assert.equal(await pureBlack(page), 0, 'with the hint showing');
    await tapElement(page, 'Canvas/MenuButton');
    await waitForState(page, 'the menu open', (s) => s.menuOpen);
    await waitForFrames(page, 30);
    assert.equal(await pureBlack(page), 0, 'with the menu open');
    await page.context().close();
  });

  test('signed in on the Light skin, the sign-in button says Sign out and its picture shows', async () => {
    const page = await openWithSkin(run, 'Light');
    await tapElement(page, 'Canvas/MenuButton');
    await waitForState(page, 'the menu open', (s) => s.menuOpen);
    const label = 'Canvas/MenuPanel/LeaderboardLogButton/LeaderboardLogLabel';
    assert.equal((await dump(page)).texts.LeaderboardLogLabel.text, 'Sign in');
    await tapElement(page, 'Canvas/MenuPanel/LeaderboardLogButton');
    const state = await waitForState(page, 'signed in', (s) => s.services.signedIn && s.texts.LeaderboardLogLabel.text === 'Sign out');
    assert.ok(state.menuOpen);
    await waitForFrames(page, 10);
    // The picture sits above its label: a box between the label and the button's top.
    const logo = await page.evaluate((p) => window.quorvel.element(p), 'Canvas/MenuPanel/LeaderboardLogButton/LeaderboardLogo');
    const {width, height} = page.viewportSize();
    const reach = 40 * Math.min(Math.min(width, height * 9 / 16) / 1080, height / 1920);
    const menu = [248, 255, 245];  // the Light skin's menu card
    const best = await strongestIn(page, {x: logo.x - reach, y: logo.y - reach, w: 2 * reach, h: 2 * reach}, menu);
    assert.ok(best >= 3, `the signed-in picture stands ${best.toFixed(2)} : 1 from the menu`);
    assert.ok(await page.evaluate((p) => window.quorvel.element(p), label));
    await page.context().close();
  });
});
